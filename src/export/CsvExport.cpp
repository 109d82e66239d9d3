#include "export/CsvExport.h"

#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "files/FileWriter.h"

#include <array>

namespace {

// Each Windows-1251 byte as UTF-8, built once from the program's own code page.
const std::array<QByteArray, 256> &utf8OfByte()
{
    static const std::array<QByteArray, 256> table = [] {
        std::array<QByteArray, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            t[static_cast<size_t>(b)] = Cp1251::decode(QByteArrayView(&byte, 1)).toUtf8();
        }
        return t;
    }();
    return table;
}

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

// A cell of the table (Windows-1251) as UTF-8.
void appendCell(QByteArray &scratch, QByteArrayView cp1251)
{
    const std::array<QByteArray, 256> &utf8 = utf8OfByte();
    scratch.resize(0);
    for (const char c : cp1251) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            scratch.append(c);
        else
            scratch.append(utf8[byte]);
    }
}

} // namespace

std::vector<int> AllRows(const EventTable &table)
{
    std::vector<int> rows(static_cast<size_t>(qMax(table.rowCount() - 1, 0)));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<int>(i) + 1;
    return rows;
}

QByteArray CsvField(QByteArrayView utf8)
{
    QByteArray out;
    appendField(out, utf8);
    return out;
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

    QByteArray cell;
    cell.reserve(256);
    const size_t total = rows.size();
    int shown = -1;
    for (size_t i = 0; i < total; ++i) {
        const int row = rows[i];
        record.resize(0);
        // The number alone: a spreadsheet takes " 12" for a text, "12" for a number.
        record.append(QByteArray::number(row));
        for (int c = 1; c < EventTable::ColumnCount; ++c) {
            record.append(';');
            appendCell(cell, table.field(c, row));
            appendField(record, cell);
        }
        record.append("\r\n");
        file.append(record);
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
