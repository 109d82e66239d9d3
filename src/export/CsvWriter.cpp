#include "export/CsvWriter.h"

#include "common/Cp1251.h"

#include <QString>

#include <charconv>
#include <cstring>

namespace {

constexpr qsizetype BufferSize = 1 << 17;
const char Mark[] = "\xE2\x81\xA0"; // U+2060 WORD JOINER
constexpr qsizetype MarkSize = 3;

bool isTruthWord(QStringView word)
{
    for (const char16_t *w : {u"TRUE", u"FALSE", u"ИСТИНА", u"ЛОЖЬ"}) {
        if (word.compare(QStringView(w), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool quoted(QByteArrayView text)
{
    for (const char c : text) {
        if (c == ';' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

} // namespace

CsvWriter::CsvWriter(ByteSink sink)
    : m_sink(std::move(sink)), m_buffer(BufferSize, Qt::Uninitialized)
{
    std::memcpy(room(3), "\xEF\xBB\xBF", 3);
    m_used += 3;
}

bool CsvWriter::needsMark(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i == text.size())
        return false;
    return !text[i].isLetter() || isTruthWord(text.sliced(i).trimmed());
}

bool CsvWriter::needsMarkCp1251(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        return false;
    if (!Cp1251Letters()[static_cast<unsigned char>(text[i])])
        return true;
    const QByteArrayView word = TrimmedEnd(text.sliced(i));
    return word.size() >= 4 && word.size() <= 6 && isTruthWord(Cp1251::decode(word));
}

char *CsvWriter::room(qsizetype bytes)
{
    if (m_used + bytes > m_buffer.size()) {
        flush();
        if (bytes > m_buffer.size())
            m_buffer.resize(bytes);
    }
    return m_buffer.data() + m_used;
}

void CsvWriter::separate()
{
    if (m_midRecord) {
        *room(1) = ';';
        ++m_used;
    }
    m_midRecord = true;
}

void CsvWriter::text(QStringView text)
{
    utf8Field(text, needsMark(text));
}

void CsvWriter::heading(QStringView text)
{
    utf8Field(text, false);
}

void CsvWriter::utf8Field(QStringView text, bool mark)
{
    separate();
    const QByteArray utf8 = text.toUtf8();
    const bool quote = quoted(utf8);
    char *const begin = room(2 * utf8.size() + MarkSize + 2);
    char *q = begin;
    if (quote)
        *q++ = '"';
    if (mark) {
        std::memcpy(q, Mark, MarkSize);
        q += MarkSize;
    }
    for (const char c : utf8) {
        if (c == '"')
            *q++ = '"';
        *q++ = c;
    }
    if (quote)
        *q++ = '"';
    m_used += q - begin;
}

void CsvWriter::textCp1251(QByteArrayView text)
{
    separate();
    if (text.isEmpty())
        return;
    const std::array<Utf8Char, 256> &utf8 = Utf8OfCp1251();
    const bool mark = needsMarkCp1251(text);
    // The characters that make a field quoted are ASCII: the same bytes in both code pages.
    const bool quote = quoted(text);
    char *const begin = room(3 * text.size() + MarkSize + 2);
    char *q = begin;
    if (quote)
        *q++ = '"';
    if (mark) {
        std::memcpy(q, Mark, MarkSize);
        q += MarkSize;
    }
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            if (c == '"')
                *q++ = '"';
            *q++ = c;
        } else {
            const Utf8Char &u = utf8[byte];
            std::memcpy(q, u.bytes.data(), static_cast<size_t>(u.size));
            q += u.size;
        }
    }
    if (quote)
        *q++ = '"';
    m_used += q - begin;
}

void CsvWriter::number(qint64 value)
{
    separate();
    char *const begin = room(24);
    m_used += std::to_chars(begin, begin + 24, value).ptr - begin;
}

void CsvWriter::endRecord()
{
    char *q = room(2);
    q[0] = '\r';
    q[1] = '\n';
    m_used += 2;
    m_midRecord = false;
}

void CsvWriter::flush()
{
    if (m_used > 0)
        m_sink(QByteArrayView(m_buffer.constData(), m_used));
    m_used = 0;
}
