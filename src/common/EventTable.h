#pragma once

#include "common/LargeMemory.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <cstring>
#include <vector>

// The data of one grid (the event table or the report table): seven columns, a fixed heading
// row 0 and a fixed numbering column 0. Cells 1..6 of a row are kept as one Windows-1251 event
// line "c1*c2*c3*c4*c5*c6*" in a single shared buffer, so a million rows cost little more than
// the log file they came from and save, filter and compare without converting text.
class EventTable {
public:
    static constexpr int ColumnCount = 7;
    static constexpr int FieldCount = 6; // columns 1..6, the cells an event line holds
    static constexpr int StartRowCount = 15;

    // The headings of row 0, columns 0..6.
    static const QStringList &headings();

    // A grid as the window constructs it: headings, StartRowCount rows numbered "   r".
    EventTable();

    // Rows including the heading row, as a grid counts them; at least 1.
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // Rows added at the end are empty; rows cut off are gone.
    void setRowCount(int rows);
    void reserve(int rows, qsizetype bytes);

    // Any cell; column 0 of row 0 is the corner heading, of other rows the row's number.
    QString cell(int column, int row) const;
    // Columns 1..6 of any row as Windows-1251 bytes; valid until the table next changes.
    QByteArrayView field(int column, int row) const;
    // Sets one of columns 1..6 (row 0 included); '*' cannot be stored in a cell and becomes ' '.
    void setCell(int column, int row, const QString &text);
    void setField(int column, int row, QByteArrayView bytes);

    // Cells 1..6 each followed by '*'; valid until the table next changes.
    QByteArrayView eventLine(int row) const;

    // Cells 1..6 of a row as views into its event line, indexed by column ([0] stays empty);
    // valid until the table next changes. This is how every reader of a table's rows reads them.
    using Cells = std::array<QByteArrayView, ColumnCount>;
    Cells cells(int row) const
    {
        Cells c;
        splitCells(eventLine(row), c);
        return c;
    }
    // The cells of an event line: the text before each of its first six '*' is one cell, and
    // cells the line does not reach are empty (a stored line always reaches all six).
    static void splitCells(QByteArrayView line, Cells &cells)
    {
        const char *p = line.data();
        const char *const end = p + line.size();
        cells[0] = QByteArrayView();
        for (size_t c = 1; c < cells.size(); ++c) {
            const void *star =
                p < end ? std::memchr(p, '*', static_cast<size_t>(end - p)) : nullptr;
            if (!star) {
                for (; c < cells.size(); ++c)
                    cells[c] = QByteArrayView();
                return;
            }
            const char *s = static_cast<const char *>(star);
            cells[c] = QByteArrayView(p, s - p);
            p = s + 1;
        }
    }

    // Whether the table holds events. A table holds none when it has no row below the heading
    // row, when row 1 is empty (a grid before any download or Open), or when row 1 is a copy of
    // the heading row: a filter run that selects nothing leaves its report so, and the report
    // tab shows that row as its sign of an empty result.
    bool holdsEvents() const;
    // Row r (>= 1) is such a copy of the heading row: its date cell reads the date heading, which
    // no event's date does.
    bool isHeadingCopy(int row) const;
    // Sets cells 1..6 from an event line: the text before each of the first six '*' is one
    // cell, text after the last '*' is dropped, and cells the line does not reach are empty.
    void setEventLine(int row, QByteArrayView line);
    // Adds a row at the end holding the event line.
    void appendEventLine(QByteArrayView line);
    void setFields(int row, const std::array<QByteArrayView, FieldCount> &fields);

    // A table of this one's heading row followed by the given rows (row numbers >= 1), in the
    // given order, with this one's numbering. A large selection shares this table's text
    // instead of copying it, so a filter over a million rows costs an index, not the log again.
    EventTable selectedRows(const std::vector<int> &rows) const;

    // Empties columns 1..6 of every row below the heading row; the row count stays.
    void clearEvents();
    // Column 0 of row r >= 1 reads prefix + r: "   " at construction, " " after decoding, ""
    // after Open and in the report table.
    void setNumbering(const QString &prefix) { m_numberPrefix = prefix; }
    const QString &numbering() const { return m_numberPrefix; }

private:
    // Heading row 0 back to the event table's headings.
    void resetHeadings();
    struct Span {
        qsizetype begin = 0;
        qsizetype length = 0; // 0: an empty row, every cell empty
    };
    void store(int row, QByteArrayView normalisedLine);
    Span appendBytes(QByteArrayView normalisedLine);
    void compactIfWasteful();

    QByteArray m_text;
    std::vector<Span, LargeAllocator<Span>> m_rows;
    qsizetype m_liveBytes = 0;
    QString m_corner;
    QString m_numberPrefix;
};
