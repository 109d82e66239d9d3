#include "files/LineReader.h"

#include "common/ActionError.h"
#include "files/FileIo.h"

#include <QCoreApplication>

#include <cstring>

LineReader::LineReader(const QString &path) : m_path(path), m_file(path)
{
    OpenForReading(m_file, path);
    m_size = m_file.size();
}

bool LineReader::fill()
{
    if (m_atEnd)
        return false;
    // Keep the unread part at the front; grow only when one line outgrows the buffer.
    const qsizetype kept = m_end - m_begin;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, static_cast<size_t>(kept));
        m_begin = 0;
        m_end = kept;
    }
    if (m_buffer.size() - m_end < FileBlockSize / 2)
        m_buffer.resize(qMax<qsizetype>(FileBlockSize, m_buffer.size() * 2));
    const qint64 got = m_file.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got < 0)
        throw ActionError(
            QCoreApplication::translate("LineReader", "Не удается прочитать файл «%1»: %2.")
                .arg(ShownPath(m_path), SystemReason(m_file.errorString())));
    if (got == 0) {
        m_atEnd = true;
        return false;
    }
    m_end += got;
    return true;
}

QByteArrayView LineReader::head()
{
    if (!m_started) {
        m_started = true;
        fill();
    }
    return QByteArrayView(m_buffer.constData() + m_begin, m_end - m_begin);
}

std::optional<QByteArrayView> LineReader::next()
{
    head();
    if (m_textEnd)
        return std::nullopt;
    qsizetype i = m_begin;
    for (;;) {
        const char *p = m_buffer.constData();
        while (i < m_end) {
            // Eight bytes at a time past words without a byte below 14: a million-line file
            // has about fifty bytes a line and only its line ends are that low.
            for (; i + 8 <= m_end; i += 8) {
                quint64 word;
                std::memcpy(&word, p + i, sizeof word);
                if ((word - 0x0E0E0E0E0E0E0E0Eull) & ~word & 0x8080808080808080ull)
                    break;
            }
            if (i == m_end)
                break;
            const char c = p[i];
            if (static_cast<unsigned char>(c) <= '\r' && (c == '\n' || c == '\r' || c == '\0'))
                break;
            ++i;
        }
        if (i < m_end) {
            const char c = p[i];
            if (c == '\r' && i + 1 == m_end && !m_atEnd) {
                // A CR at the end of the buffer: the next byte says whether it is CR LF.
                const qsizetype offset = i - m_begin;
                fill();
                i = m_begin + offset;
                p = m_buffer.constData();
            }
            const QByteArrayView line(p + m_begin, i - m_begin);
            if (c == '\0') {
                m_textEnd = true;
                if (line.isEmpty())
                    return std::nullopt;
            }
            qsizetype after = i + 1;
            if (c == '\r' && after < m_end && p[after] == '\n')
                ++after;
            m_begin = after;
            ++m_lines;
            return line;
        }
        // No line end in what is buffered: read on, or the last line ends with the file.
        const qsizetype offset = i - m_begin;
        if (offset > MaxLineLength)
            throw ActionError(
                QCoreApplication::translate("LineReader",
                                            "Файл «%1» не прочитан: его строка %2 длиннее %3 МБ, "
                                            "а в файлах программы строки короткие. Выберите "
                                            "файл журнала событий (*.mes).")
                    .arg(ShownPath(m_path), QString::number(m_lines + 1),
                         QString::number(MaxLineLength >> 20)));
        if (!fill()) {
            m_textEnd = true;
            if (m_end == m_begin)
                return std::nullopt;
            const QByteArrayView line(m_buffer.constData() + m_begin, m_end - m_begin);
            m_begin = m_end;
            ++m_lines;
            return line;
        }
        i = m_begin + offset;
    }
}
