#pragma once

#include "common/LargeMemory.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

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

// Reads a whole text file into a line list, as ReadText reads it. Throws ActionError naming the
// file and the reason.
LineList ReadLineList(const QString &path);
// Writes a line list to a file in one piece, replacing the file only when the whole text is on
// disk: on failure the file that was there stays as it was. Throws ActionError naming the file
// and the reason.
void WriteLineList(const QString &path, const LineList &lines);
