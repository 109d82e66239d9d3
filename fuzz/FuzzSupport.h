#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What the fuzz targets share: the input as bytes, checks that stop the run (libFuzzer then keeps
// the input as a finding), and a scratch folder for the files a target writes and reads.
namespace Fuzz {

inline QByteArrayView bytes(const uint8_t *data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

inline void check(bool ok, const char *what)
{
    if (!ok)
        fail(what);
}

// A file name in the run's own folder (under TMPDIR, which script/fuzz points into build-fuzz/).
inline QString scratchPath(const QString &name)
{
    static QTemporaryDir dir;
    check(dir.isValid(), "no scratch folder");
    return dir.filePath(name);
}

inline void writeFile(const QString &path, QByteArrayView data)
{
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write a scratch file");
    check(file.write(data.data(), data.size()) == data.size(), "short write of a scratch file");
}

// The line's '*' count.
inline int stars(QByteArrayView line)
{
    int n = 0;
    for (char c : line)
        n += c == '*';
    return n;
}

} // namespace Fuzz
