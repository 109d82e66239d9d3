#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <optional>

// Reads a file line by line through a block buffer, so a large log needs no copy of itself in
// memory. Lines end as in LineList::fromBytes: CR LF, a lone CR or a lone LF; a NUL ends the text.
class LineReader {
public:
    // Throws ActionError naming the file and the reason.
    explicit LineReader(const QString &path);

    // The next line, valid until the next call; nullopt once the text has ended. Throws
    // ActionError when the file cannot be read or a line is longer than MaxLineLength.
    std::optional<QByteArrayView> next();

    // Before the first line is taken: the file's first block, for a look at what kind of text
    // it is. Valid until next().
    QByteArrayView head();
    qint64 fileSize() const { return m_size; }

private:
    bool fill(); // reads more after what is buffered; false at the end of the file

    QString m_path;
    QFile m_file;
    qint64 m_size = 0;
    QByteArray m_buffer;
    qsizetype m_begin = 0; // the unread part is [m_begin, m_end)
    qsizetype m_end = 0;
    bool m_atEnd = false;   // the file has no more bytes
    bool m_textEnd = false; // a NUL or the end: no more lines
    bool m_started = false;
    int m_lines = 0; // lines given so far
};
