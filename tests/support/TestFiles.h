#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// Whole files in and out, for setting up what a test reads and checking what it wrote.

// "<cannot read>" when the file cannot be read, so a missing file never passes for an empty one.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read>");
    return f.readAll();
}

// False unless every byte was written.
[[nodiscard]] inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A log file as the program writes it: the count of events, then the event lines, each ended
// by CR LF.
inline QByteArray logFileBytes(const QList<QByteArray> &lines)
{
    QByteArray out = QByteArray::number(lines.size()) + "\r\n";
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

// The path as messages show it.
inline QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Every entry of a folder, hidden ones too, by name.
inline QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}
