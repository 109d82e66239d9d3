#include "files/LineList.h"

#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/LargeMemory.h"
#include "files/FileWriter.h"
#include "files/LineReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

LineList LineList::fromBytes(QByteArray data)
{
    LineList list;
    list.m_data = std::move(data);
    const char *p = list.m_data.constData();
    qsizetype n = list.m_data.size();
    list.m_lines.reserve(static_cast<size_t>(n / 48 + 1));
    // One pass over the text, the NUL that ends it included: a large log is split at the speed
    // it is read.
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (static_cast<unsigned char>(c) > '\r')
            continue;
        if (c == '\0') {
            n = i;
            list.m_data.truncate(n);
            break;
        }
        if (c != '\n' && c != '\r')
            continue;
        list.m_lines.push_back(Span{start, i - start});
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        list.m_lines.push_back(Span{start, n - start});
    return list;
}

QByteArrayView LineList::line(int i) const
{
    if (i < 0 || i >= count())
        return {};
    const Span &s = m_lines[static_cast<size_t>(i)];
    return QByteArrayView(m_data.constData() + s.begin, s.length);
}

QString LineList::text(int i) const
{
    return Cp1251::decode(line(i));
}

void LineList::clear()
{
    m_data.clear();
    m_lines.clear();
}

void LineList::reserve(int lines, qsizetype bytes)
{
    m_lines.reserve(static_cast<size_t>(lines));
    m_data.reserve(bytes);
    AdviseHugePages(m_data.data(), static_cast<size_t>(m_data.capacity()));
}

void LineList::append(QByteArrayView line)
{
    const Span s{m_data.size(), line.size()};
    m_data.append(line);
    m_lines.push_back(s);
}

void LineList::appendText(const QString &text)
{
    append(Cp1251::encode(text));
}

void LineList::set(int i, QByteArrayView line)
{
    if (i == count()) {
        append(line);
        return;
    }
    if (i < 0 || i > count())
        return;
    const QByteArray copy = line.toByteArray(); // the view may point into our own buffer
    const Span s{m_data.size(), copy.size()};
    m_data.append(copy);
    m_lines[static_cast<size_t>(i)] = s;
}

QByteArray LineList::toBytes() const
{
    qsizetype size = 0;
    for (const Span &s : m_lines)
        size += s.length + 2;
    QByteArray out;
    out.reserve(size);
    for (const Span &s : m_lines) {
        out.append(m_data.constData() + s.begin, s.length);
        out.append("\r\n", 2);
    }
    return out;
}

namespace {

// A large file goes into memory the kernel may back with huge pages.
QByteArray readWhole(QFile &file)
{
    const qint64 size = file.size();
    if (size <= 0 || size >= std::numeric_limits<qsizetype>::max() / 2)
        return file.readAll();
    QByteArray data;
    data.resize(static_cast<qsizetype>(size));
    AdviseHugePages(data.data(), static_cast<size_t>(data.size()));
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(data.data() + got, size - got);
        if (n <= 0)
            break;
        got += n;
    }
    data.truncate(got);
    // A file that grew while it was read is read to its end, as readAll would.
    if (got == size && !file.atEnd())
        data.append(file.readAll());
    return data;
}

} // namespace

QString ShownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void OpenForReading(QFile &file, const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        throw ActionError(QStringLiteral("Не удается прочитать файл «%1»: это папка, а не файл.")
                              .arg(ShownPath(path)));
    // A pipe would keep the program waiting for a writer, a device give bytes for ever.
    if (info.exists() && !info.isFile())
        throw ActionError(QStringLiteral("Не удается прочитать файл «%1»: это не обычный файл, а "
                                         "устройство или канал.")
                              .arg(ShownPath(path)));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ActionError(QStringLiteral("Не удается открыть файл «%1»: %2.")
                              .arg(ShownPath(path), file.errorString()));
}

namespace {

[[noreturn]] void readFailed(const QFile &file, const QString &path)
{
    throw ActionError(QStringLiteral("Не удается прочитать файл «%1»: %2.")
                          .arg(ShownPath(path), file.errorString()));
}

} // namespace

// Block by block: the text ends at a NUL, so nothing after one is read, and a line too long for
// any file of the program stops the reading before the whole file is in memory.
QByteArray ReadText(const QString &path)
{
    QFile file(path);
    OpenForReading(file, path);
    QByteArray data;
    // Room for the whole file at once (and the byte that shows its end), so the text is never
    // moved while it grows; a file that grows meanwhile still reads to its end.
    const qint64 size = file.size();
    if (size > 0 && size < std::numeric_limits<qsizetype>::max() / 2) {
        data.reserve(static_cast<qsizetype>(size) + 1);
        AdviseHugePages(data.data(), static_cast<size_t>(data.capacity()));
    }
    qsizetype lineStart = 0;
    for (;;) {
        const qsizetype at = data.size();
        const qsizetype room = data.capacity() - at;
        const qsizetype chunk = room > 0 ? std::min(room, FileBlockSize) : FileBlockSize;
        data.resize(at + chunk);
        const qint64 got = file.read(data.data() + at, chunk);
        if (got < 0)
            readFailed(file, path);
        data.resize(at + got);
        if (got == 0)
            break;
        const qsizetype nul = data.indexOf('\0', at);
        if (nul >= 0) {
            data.truncate(nul);
            break;
        }
        for (qsizetype i = data.size() - 1; i >= at; --i) {
            if (data.at(i) == '\n' || data.at(i) == '\r') {
                lineStart = i + 1;
                break;
            }
        }
        if (data.size() - lineStart > LineReader::MaxLineLength)
            throw ActionError(QStringLiteral("Файл «%1» не прочитан: в нем строка длиннее %2 МБ, "
                                             "а в файлах программы строки короткие. Выберите "
                                             "другой файл.")
                                  .arg(ShownPath(path))
                                  .arg(LineReader::MaxLineLength >> 20));
    }
    return data;
}

LineList ReadLineList(const QString &path)
{
    return LineList::fromBytes(ReadText(path));
}

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    OpenForReading(file, path);
    QByteArray data = readWhole(file);
    if (file.error() != QFileDevice::NoError)
        readFailed(file, path);
    return data;
}

QByteArray ReadHead(const QString &path, qsizetype maxBytes)
{
    QFile file(path);
    OpenForReading(file, path);
    QByteArray data = file.read(maxBytes);
    if (file.error() != QFileDevice::NoError)
        readFailed(file, path);
    return data;
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    FileWriter file(path);
    file.append(bytes);
    file.commit();
}

void WriteLineList(const QString &path, const LineList &lines)
{
    FileWriter file(path);
    for (int i = 0; i < lines.count(); ++i)
        file.appendLine(lines.line(i));
    file.commit();
}
