#include "export/CsvExport.h"

#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "files/FileWriter.h"

#include <array>
#include <charconv>
#include <cstring>

namespace {

// The UTF-8 of one Windows-1251 byte: one to three bytes.
struct Utf8Char {
    std::array<char, 3> bytes{};
    int size = 0;
};

// Built once from the program's own code page.
const std::array<Utf8Char, 256> &utf8OfByte()
{
    static const std::array<Utf8Char, 256> table = [] {
        std::array<Utf8Char, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QByteArray utf8 = Cp1251::decode(QByteArrayView(&byte, 1)).toUtf8();
            Utf8Char &u = t[static_cast<size_t>(b)];
            u.size = static_cast<int>(qMin<qsizetype>(utf8.size(), 3));
            std::memcpy(u.bytes.data(), utf8.constData(), static_cast<size_t>(u.size));
        }
        return t;
    }();
    return table;
}

// The characters that make a field quoted are ASCII: the same bytes in both code pages.
bool needsQuotes(QByteArrayView text)
{
    for (const char c : text) {
        if (c == ';' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

void appendField(QByteArray &record, QByteArrayView utf8)
{
    if (!needsQuotes(utf8)) {
        record.append(utf8);
        return;
    }
    record.append('"');
    for (const char c : utf8) {
        if (c == '"')
            record.append('"');
        record.append(c);
    }
    record.append('"');
}

// A cell of the table (Windows-1251) written as a UTF-8 field at q, which has room for it:
// at most three bytes a character and two quotes.
char *writeCell(char *q, QByteArrayView cp1251, const std::array<Utf8Char, 256> &utf8)
{
    const bool quoted = needsQuotes(cp1251);
    if (quoted)
        *q++ = '"';
    for (const char c : cp1251) {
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
    if (quoted)
        *q++ = '"';
    return q;
}

} // namespace

std::vector<int> AllRows(const EventTable &table)
{
    std::vector<int> rows(static_cast<size_t>(qMax(table.rowCount() - 1, 0)));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<int>(i) + 1;
    return rows;
}

void AppendCsv(FileWriter &file, const EventTable &table, const std::vector<int> &rows,
               const std::function<void(int percent)> &progress)
{
    file.append(QByteArrayView("\xEF\xBB\xBF", 3));
    QByteArray record;
    record.reserve(1024);
    for (int c = 0; c < EventTable::ColumnCount; ++c) {
        if (c > 0)
            record.append(';');
        appendField(record, table.cell(c, 0).toUtf8());
    }
    record.append("\r\n");
    file.append(record);

    const std::array<Utf8Char, 256> &utf8 = utf8OfByte();
    const size_t total = rows.size();
    int shown = -1;
    for (size_t i = 0; i < total; ++i) {
        const int row = rows[i];
        // Cells 1..6 come from the row's event line, each ended by its '*'.
        const QByteArrayView line = table.eventLine(row);
        record.resize(32 + 3 * line.size() + 3 * EventTable::FieldCount);
        char *const begin = record.data();
        // The number alone: a spreadsheet takes " 12" for a text, "12" for a number.
        char *q = std::to_chars(begin, begin + 20, row).ptr;
        qsizetype start = 0;
        for (qsizetype k = 0; k < line.size(); ++k) {
            if (line[k] != '*')
                continue;
            *q++ = ';';
            q = writeCell(q, line.sliced(start, k - start), utf8);
            start = k + 1;
        }
        *q++ = '\r';
        *q++ = '\n';
        file.append(QByteArrayView(begin, q - begin));
        if (progress && (i & 0x3FFF) == 0) {
            const int percent = static_cast<int>(i * 100 / total);
            if (percent != shown)
                progress(shown = percent);
        }
    }
}

void WriteCsv(const QString &path, const EventTable &table, const std::vector<int> &rows,
              const std::function<void(int percent)> &progress)
{
    FileWriter file(path);
    AppendCsv(file, table, rows, progress);
    file.commit();
}
