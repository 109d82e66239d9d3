#pragma once

#include "common/EventTable.h"

#include <QString>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <vector>

// Finding a text in the cells of a grid: every cell of columns 1..6 whose text, as the grid shows
// it (ShownText), holds the query, letters compared without case (Cyrillic included, "ё" as "е").
// The interface's language when the search is made decides what is shown. Works on the table's
// own Windows-1251 bytes, so a million rows are searched without converting them; in another
// language than Russian each distinct text is shown once per run.
class CellSearch {
public:
    // A cell as one sortable number: rows first, then columns.
    using Cell = std::uint32_t;
    static Cell cell(int row, int column)
    {
        return (static_cast<Cell>(row) << 3) | static_cast<Cell>(column);
    }
    static int row(Cell c) { return static_cast<int>(c >> 3); }
    static int column(Cell c) { return static_cast<int>(c & 7U); }

    explicit CellSearch(QStringView query);

    // False for an empty query and for one no cell can hold (a letter Windows-1251 has not).
    bool canMatch() const { return m_canMatch; }
    // Whether the cell's text as it is held (not as it is shown) holds the query.
    bool matches(QByteArrayView cellBytes) const;

    // The matching cells of rows 1.. in order. Returns early, with what it found so far, once
    // cancel becomes true.
    std::vector<Cell> run(const EventTable &table, const std::atomic<bool> *cancel = nullptr) const;

private:
    QByteArray m_needle; // folded Windows-1251
    bool m_canMatch = false;
    bool m_shownDiffers = false; // the cells are shown in another language than they are held
};
