#pragma once

#include "common/LargeMemory.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class QFile;

// An ordered list of text lines, read from or written to a file in one piece. Lines are kept as
// the file holds them, in Windows-1251, so a million-line log costs one buffer and an index.
class LineList {
public:
    // Splits text into lines: CR LF, a lone CR or a lone LF ends a line, a NUL ends the text.
    // A last line without a line end still counts; an empty text has no lines.
    static LineList fromBytes(QByteArray data);

    int count() const { return static_cast<int>(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }
    // Line i, counted from 0; valid until the list next changes.
    QByteArrayView line(int i) const;
    QString text(int i) const;

    void clear();
    void reserve(int lines, qsizetype bytes);
    void append(QByteArrayView line);
    void appendText(const QString &text);
    // Replaces line i, or appends when i == count().
    void set(int i, QByteArrayView line);

    // Every line followed by CR LF, the last one included.
    QByteArray toBytes() const;

private:
    struct Span {
        qsizetype begin = 0;
        qsizetype length = 0;
    };
    QByteArray m_data;
    std::vector<Span, LargeAllocator<Span>> m_lines;
};

// Files are read and written in blocks of this size.
constexpr qsizetype FileBlockSize = 1 << 20;
// A path as messages show it, with the system's separators.
QString ShownPath(const QString &path);
// Opens a regular file for unbuffered reading. Throws ActionError naming the file and the reason
// when it is a folder, a device or a pipe, or cannot be opened.
void OpenForReading(QFile &file, const QString &path);
// A whole text file's bytes up to any NUL; a line too long for any file of the program stops
// the reading. Throws ActionError naming the file and the reason.
QByteArray ReadText(const QString &path);
// Reads a whole text file into a line list, as ReadText reads it.
LineList ReadLineList(const QString &path);
// The file's bytes as they are. Throws ActionError naming the file and the reason.
QByteArray ReadBytes(const QString &path);
// The file's first maxBytes bytes (all of a shorter file), without reading the rest.
QByteArray ReadHead(const QString &path, qsizetype maxBytes);
// Writes a line list to a file in one piece, replacing the file only when the whole text is on
// disk: on failure the file that was there stays as it was. Throws ActionError naming the file
// and the reason.
void WriteLineList(const QString &path, const LineList &lines);
void WriteBytes(const QString &path, const QByteArray &bytes);
