#pragma once

#include <QByteArrayView>

#include <array>
#include <functional>
#include <optional>

// What the exports share: where their bytes go, and a table's cells as spreadsheets and other
// programs take them.

// Where a writer's bytes go: a file (FileWriter::append) or the standard output.
using ByteSink = std::function<void(QByteArrayView bytes)>;

// The UTF-8 of one Windows-1251 byte: one to three bytes.
struct Utf8Char {
    std::array<char, 3> bytes{};
    int size = 0;
};
// Built once from the program's own code page.
const std::array<Utf8Char, 256> &Utf8OfCp1251();
// Whether a Windows-1251 byte is a letter (Latin or Cyrillic).
const std::array<bool, 256> &Cp1251Letters();

// The text without the blanks the table pads it with at its end.
inline QByteArrayView TrimmedEnd(QByteArrayView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return text.first(n);
}

// The marker row an archive puts where events may be missing: its date a single blank. cells as
// EventTable::cells gives them.
inline bool IsGapRow(const std::array<QByteArrayView, 7> &cells)
{
    return cells[1] == QByteArrayView(" ");
}

// The date and time cells ("05.03.07", "09:05:00", as the decoder writes them) as a moment of
// the years 2000..2099; nullopt when they are no date and time.
struct CellMoment {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
std::optional<CellMoment> MomentOf(QByteArrayView date, QByteArrayView time);

// Cells 1..6 as a spreadsheet shows them: the table's text without its trailing blanks. The
// headings of the exports: "Событие" with the Cyrillic С, unlike the table.
const std::array<const char16_t *, 7> &ExportHeadings();
