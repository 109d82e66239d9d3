/*
 * Builds CSV fields directly in one byte buffer and hands it to the sink when the next piece does
 * not fit or flush is called. Each field first calls separate, then reserves its worst-case length
 * with room, writes through the pointer and only then advances m_used. Text arrives either as
 * UTF-16 or as Windows-1251 bytes, the latter converted through a 256-entry table, and both routes
 * apply the same marking and quoting rules.
 */
#include "export/CsvWriter.h"

#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "files/FileIo.h"

#include <QString>

#include <charconv>
#include <cstring>

namespace {

// More than a file's block: FileWriter writes what it is handed without copying it again.
constexpr qsizetype BufferSize = 2 * FileBlockSize;
const char Mark[] = "\xE2\x81\xA0"; // U+2060 WORD JOINER
// Leaves out the terminating zero that the array also holds.
constexpr qsizetype MarkSize = 3;

bool isTruthWord(QStringView word)
{
    for (const char16_t *w : {u"TRUE", u"FALSE", u"ИСТИНА", u"ЛОЖЬ"}) {
        if (word.compare(QStringView(w), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The Windows-1251 bytes a truth word can start with, in either case.
const std::array<bool, 256> &truthWordStarts()
{
    // Built once, on first use, then only read.
    static const std::array<bool, 256> starts = [] {
        std::array<bool, 256> t{};
        for (const char16_t *w : {u"TRUE", u"FALSE", u"ИСТИНА", u"ЛОЖЬ"}) {
            const QString first = QString::fromUtf16(w).left(1);
            for (const QString &c : {first.toUpper(), first.toLower()})
                t[static_cast<unsigned char>(Cp1251::encode(c).at(0))] = true;
        }
        return t;
    }();
    return starts;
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
    : m_sink(std::move(sink)), m_utf8(Utf8OfCp1251()), m_buffer(BufferSize, Qt::Uninitialized)
{
    // Goes through the buffer like everything else, so the sink first sees it with the first
    // flush.
    std::memcpy(room(3), "\xEF\xBB\xBF", 3);
    m_used += 3;
}

// Blanks alone need no mark. "  12" gets one because of the digit, " true " because of the whole
// word, and "Trueness" gets none.
bool CsvWriter::needsMark(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i == text.size())
        return false;
    return !text[i].isLetter() || isTruthWord(text.sliced(i).trimmed());
}

// The same rule as needsMark, on bytes. Two table lookups settle most texts, so only a word that
// could be a truth word is decoded.
bool CsvWriter::needsMarkCp1251(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        return false;
    static const std::array<bool, 256> &letters = Cp1251Letters();
    static const std::array<bool, 256> &truthStarts = truthWordStarts();
    const auto first = static_cast<unsigned char>(text[i]);
    if (!letters[first])
        return true;
    if (!truthStarts[first])
        return false;
    const QByteArrayView word = TrimmedEnd(text.sliced(i));
    // The four words are 4 to 6 characters long, and here one byte is one character, so other
    // lengths need no decoding.
    return word.size() >= 4 && word.size() <= 6 && isTruthWord(Cp1251::decode(word));
}

// Returns where the next bytes go, with at least the asked number free. It does not advance
// m_used; the caller does that after writing. A call may flush or reallocate, so an earlier
// pointer, and anything written past m_used, is lost: a piece must be reserved in one call.
char *CsvWriter::room(qsizetype bytes)
{
    if (m_used + bytes > m_buffer.size()) {
        flush();
        // The flush has emptied the buffer, so growing it for an oversized piece carries no
        // pending bytes along.
        if (bytes > m_buffer.size())
            m_buffer.resize(bytes);
    }
    return m_buffer.data() + m_used;
}

// The first field of a record gets no ';' and later ones do. An empty field counts too, which
// keeps the columns in place.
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
    // At worst every byte is a quote and doubles; the rest is the mark and the two outer quotes.
    char *const begin = room(2 * utf8.size() + MarkSize + 2);
    char *q = begin;
    if (quote)
        *q++ = '"';
    // The mark goes inside the quotes, so it is part of the field's text.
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
    // Comes before the empty check: an empty field still needs its separator.
    separate();
    if (text.isEmpty())
        return;
    char *const begin = room(3 * text.size() + MarkSize + 2);
    m_used += cp1251Field(begin, text) - begin;
}

// The field at q, which has room for three bytes a character, the mark and two quotes.
char *CsvWriter::cp1251Field(char *q, QByteArrayView text) const
{
    // An empty cell gets neither mark nor quotes. Nothing here touches m_used: the returned end
    // lets the caller count the bytes.
    if (text.isEmpty())
        return q;
    char *const start = q;
    if (needsMarkCp1251(text)) {
        std::memcpy(q, Mark, MarkSize);
        q += MarkSize;
    }
    // Written bare first: a field that turns out to need quotes is written again, quoted. The
    // characters that make it so are ASCII, the same bytes in both code pages.
    char *const body = q;
    bool special = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            special |= c == ';' || c == '"' || c == '\r' || c == '\n';
            *q++ = c;
        } else {
            const Utf8Char &u = m_utf8[byte];
            // Copying a fixed three bytes is simpler than copying the exact size; surplus ones are
            // overwritten by what follows or lie beyond the returned end.
            std::memcpy(q, u.bytes.data(), 3); // the room counts three bytes a character
            q += u.size;
        }
    }
    if (!special)
        return q;
    const auto marked = body - start;
    // Starting over moves the mark behind the opening quote: a;"b becomes "a;""b".
    q = start;
    *q++ = '"';
    if (marked > 0) {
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
            const Utf8Char &u = m_utf8[byte];
            std::memcpy(q, u.bytes.data(), 3);
            q += u.size;
        }
    }
    *q++ = '"';
    return q;
}

void CsvWriter::eventRecord(qint64 number, QByteArrayView eventLine)
{
    separate();
    // One reservation for the whole record: 24 bytes hold any 64-bit number (20 characters at
    // most), each cell may add ';', two quotes and the mark, and the last 2 are CR LF.
    char *const begin =
        room(24 + 3 * eventLine.size() + EventTable::FieldCount * (MarkSize + 3) + 2);
    char *q = std::to_chars(begin, begin + 24, number).ptr;
    EventTable::Cells cells;
    EventTable::splitCells(eventLine, cells);
    // Place 0 is skipped: the number already stands in the first column.
    for (size_t c = 1; c < cells.size(); ++c) {
        *q++ = ';';
        q = cp1251Field(q, TrimmedEnd(cells[c]));
    }
    *q++ = '\r';
    *q++ = '\n';
    m_used += q - begin;
    m_midRecord = false;
}

void CsvWriter::eventRecord(qint64 number, QByteArrayView eventLine, ExportCells &shown)
{
    // Cells that stay as the table holds them take the shorter way, without copies.
    if (shown.asHeld()) {
        eventRecord(number, eventLine);
        return;
    }
    separate();
    EventTable::Cells cells;
    EventTable::splitCells(eventLine, cells);
    // The language's texts can be longer than the line's own, so they are all made and measured
    // before room is asked for. Each is a copy of its own and stays valid until it is written.
    std::array<QByteArray, EventTable::ColumnCount> texts;
    qsizetype size = 0;
    for (size_t c = 1; c < cells.size(); ++c) {
        texts[c] = TrimmedEnd(shown.cp1251(cells[c])).toByteArray();
        size += texts[c].size();
    }
    char *const begin = room(24 + 3 * size + EventTable::FieldCount * (MarkSize + 3) + 2);
    char *q = std::to_chars(begin, begin + 24, number).ptr;
    for (size_t c = 1; c < cells.size(); ++c) {
        *q++ = ';';
        q = cp1251Field(q, texts[c]);
    }
    *q++ = '\r';
    *q++ = '\n';
    m_used += q - begin;
    m_midRecord = false;
}

void CsvWriter::number(qint64 value)
{
    // Must precede room, since writing the ';' moves the place where the number starts.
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

// Calls the sink only when there are bytes to pass. The view points into the buffer, which is
// filled again from its start afterwards.
void CsvWriter::flush()
{
    if (m_used > 0)
        m_sink(QByteArrayView(m_buffer.constData(), m_used));
    m_used = 0;
}
