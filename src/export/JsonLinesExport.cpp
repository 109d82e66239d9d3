/*
 * Writes each row as a JSON object composed by hand in a large byte buffer. A row first reserves
 * its worst-case size with room(); the put functions then move a bare pointer forward without
 * checking bounds, and advance() records where it stopped. The buffer goes to the sink when the
 * next row might not fit, and once more after the last row. The file version uses
 * FileWriter::append as the sink and commits at the end.
 */
#include "export/JsonLinesExport.h"

#include "common/EventTable.h"
#include "files/FileIo.h"
#include "files/FileWriter.h"
#include "stats/EventStats.h"

#include <QByteArray>

#include <charconv>
#include <cstring>

namespace {

// More than a file's block: FileWriter writes what it is handed without copying it again.
constexpr qsizetype BufferSize = 2 * FileBlockSize;

// Collects bytes written through a raw pointer. Each room() must be followed by advance() with the
// end of what was written, or the next row overwrites it. The sink is held by reference and must
// outlive the buffer.
class JsonBuffer {
public:
    explicit JsonBuffer(const ByteSink &sink)
        : m_sink(sink), m_buffer(BufferSize, Qt::Uninitialized)
    {
    }

    // Flushing or growing makes pointers from earlier calls useless, so all of a row is reserved
    // at once. When one row exceeds the whole buffer, the flush has already emptied it and the
    // resize has no pending bytes to keep.
    char *room(qsizetype bytes)
    {
        if (m_used + bytes > m_buffer.size()) {
            flush();
            if (bytes > m_buffer.size())
                m_buffer.resize(bytes);
        }
        return m_buffer.data() + m_used;
    }
    // The pointer must descend from the latest room(), since the fill is its distance from the
    // buffer's start.
    void advance(char *to) { m_used = to - m_buffer.data(); }
    void flush()
    {
        if (m_used > 0)
            m_sink(QByteArrayView(m_buffer.constData(), m_used));
        m_used = 0;
    }

private:
    const ByteSink &m_sink;
    QByteArray m_buffer;
    qsizetype m_used = 0;
};

// N includes the literal's closing zero, which is left out: "null" has N = 5 and copies four
// bytes.
template <size_t N> char *put(char *q, const char (&text)[N])
{
    std::memcpy(q, text, N - 1);
    return q + N - 1;
}

char *put(char *q, QByteArrayView text)
{
    std::memcpy(q, text.data(), static_cast<size_t>(text.size()));
    return q + text.size();
}

// A Windows-1251 text as a JSON string; q has room for 6 bytes a character and the quotes.
char *putString(char *q, QByteArrayView cp1251, const std::array<Utf8Char, 256> &utf8)
{
    static const char Hex[] = "0123456789abcdef";
    *q++ = '"';
    for (const char c : cp1251) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const Utf8Char &u = utf8[byte];
            // A fixed copy of three bytes is made whatever the character's size; only u.size of
            // them count, and the next write covers the surplus.
            std::memcpy(q, u.bytes.data(), 3); // the room counts six bytes a character
            q += u.size;
        } else if (c == '"' || c == '\\') {
            *q++ = '\\';
            *q++ = c;
        } else if (byte < 0x20) {
            *q++ = '\\';
            switch (c) {
            case '\n':
                *q++ = 'n';
                break;
            case '\r':
                *q++ = 'r';
                break;
            case '\t':
                *q++ = 't';
                break;
            default:
                q = put(q, "u00");
                *q++ = Hex[byte >> 4];
                *q++ = Hex[byte & 0xF];
            }
        } else {
            *q++ = c;
        }
    }
    *q++ = '"';
    return q;
}

// "2007-03-05T09:05:00" from "05.03.07" and "09:05:00"; null when they are no date and time.
char *putTimestamp(char *q, QByteArrayView date, QByteArrayView time)
{
    // Besides the values, this proves both texts are eight characters long, which the fixed
    // indexes below need. It also accepts only years 2000 to 2099, so the literal "20" is right.
    if (!MomentOf(date, time))
        return put(q, "null");
    const char digits[] = {'"',     '2',     '0',     date[6], date[7], '-',     date[3],
                           date[4], '-',     date[0], date[1], 'T',     time[0], time[1],
                           ':',     time[3], time[4], ':',     time[6], time[7], '"'};
    // The array has no closing zero, so sizeof is exactly the 21 bytes to write: 19 of the
    // timestamp and two quotes.
    std::memcpy(q, digits, sizeof digits);
    return q + sizeof digits;
}

} // namespace

void WriteJsonLinesTo(const ByteSink &sink, const EventTable &table, const std::vector<int> &rows,
                      const std::function<void(int percent)> &progress)
{
    static const QByteArrayView Names[] = {
        ",\"date\":", ",\"time\":", ",\"event\":", ",\"area\":", ",\"detail\":", ",\"source\":"};
    const std::array<Utf8Char, 256> &utf8 = Utf8OfCp1251();
    JsonBuffer out(sink);
    RowProgress shown(progress, rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        const EventTable::Cells cells = table.cells(row);
        const QByteArrayView date = TrimmedEnd(cells[1]);
        const QByteArrayView time = TrimmedEnd(cells[2]);
        // The 256 bytes cover the field names, quotes, row number, timestamp, kind and gap flag;
        // the cells add six bytes a character, so a 40-character cell reserves 240. A new or
        // longer field must still fit in this sum.
        qsizetype bytes = 256;
        for (const QByteArrayView cell : cells)
            bytes += 6 * cell.size();
        char *q = out.room(bytes);
        q = put(q, "{\"number\":");
        // An int takes at most 11 characters, sign included, so the conversion cannot run out of
        // its 12.
        q = std::to_chars(q, q + 12, row).ptr;
        for (size_t c = 1; c < cells.size(); ++c) {
            // Placed before column 3, the timestamp follows the date and time it is made from.
            if (c == 3) {
                q = put(q, ",\"timestamp\":");
                q = putTimestamp(q, date, time);
            }
            q = put(q, Names[c - 1]);
            q = putString(q, TrimmedEnd(cells[c]), utf8);
        }
        q = put(q, ",\"kind\":");
        // Asked before classifying, so that a row the statistics leave out gets null and not a
        // kind.
        if (CountsAsEvent(table, row, cells)) {
            *q++ = '"';
            q = put(q, QByteArrayView(
                           KindKey(EventVocabulary::Classify(cells[3], cells[4], cells[5]))));
            *q++ = '"';
        } else {
            q = put(q, "null");
        }
        q = put(q, IsGapRow(cells) ? ",\"gap\":true}\n" : ",\"gap\":false}\n");
        out.advance(q);
        shown.at(i);
    }
    // Rows still in the buffer reach the sink only here.
    out.flush();
}

void WriteJsonLines(const QString &path, const EventTable &table, const std::vector<int> &rows,
                    const std::function<void(int percent)> &progress)
{
    FileWriter file(path);
    WriteJsonLinesTo([&file](QByteArrayView bytes) { file.append(bytes); }, table, rows, progress);
    // An exception from any append skips the commit, so a half-written export does not replace an
    // existing file.
    file.commit();
}
