#pragma once

#include "export/ExportText.h"
#include "export/ZipWriter.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The cell formats of the workbook's style sheet.
enum class XlsxStyle : int {
    Heading = 1,   // bold on a blue-grey fill, a line below
    Number = 2,    // centred
    Text = 3,      // a text cell ("@")
    Stamp = 4,     // a date-time value "dd.mm.yyyy hh:mm:ss"
    GapNumber = 5, // Number, italic dark red on orange
    Gap = 6,       // Text, bold italic dark red on orange
};

// The XML of a sheet's rows, written straight into a piece of the sheet's part. Columns count
// from 0 ("A", at most "Z"); a row's cells come in column order, and a column left out stays
// empty.
class XlsxRows {
public:
    explicit XlsxRows(PieceBuffer &out) : m_out(out) {}

    void begin(int64_t row); // the spreadsheet's row number, from 1
    void end();
    void number(int column, int64_t value, XlsxStyle style);
    // A text cell of Windows-1251 bytes; an empty text is a blank cell of the style.
    void text(int column, QByteArrayView cp1251, XlsxStyle style);
    void text(int column, const QString &text, XlsxStyle style);
    // A date-time value (days since 1899-12-30, as spreadsheets count them).
    void moment(int column, const CellMoment &moment, XlsxStyle style);
    void blank(int column, XlsxStyle style);

    // The most bytes a row of cells cells with textBytes bytes of text among them can take.
    static uint64_t rowBound(int cells, qsizetype textBytes)
    {
        return 64 + 96 * static_cast<uint64_t>(cells) + 7 * static_cast<uint64_t>(textBytes);
    }

private:
    char *cellStart(char *p, int column, XlsxStyle style);

    PieceBuffer &m_out;
    char m_row[24] = {};
    int m_rowDigits = 0;
    int m_next = 0; // the column a cell without a reference lands in
};

// One sheet: a frozen heading row, an autofilter over all its rows and columns, columns as wide
// as given, printed landscape on A4 pages as wide as a page with the heading row on each.
struct XlsxSheet {
    QString name;
    int64_t rows = 1;           // the heading row included
    std::vector<double> widths; // per column, in characters
    int pieces = 1;             // made in parallel, each by writeRows
    uint64_t sizeBound = 0;     // what the rows of all pieces can take (rowBound)
    std::function<void(int piece, XlsxRows &rows)> writeRows;
};

// What the workbook's own parts say of a sheet, before its rows are written.
struct XlsxSheetOutline {
    QString name;
    int64_t rows = 1;
    int columns = 1;
};

// An Excel workbook (Office Open XML, SpreadsheetML) of such sheets, written front to back to a
// sink: its sheets' rows never sit in memory whole.
class XlsxWriter {
public:
    // Writes the workbook's own parts, the document's title among them.
    XlsxWriter(ByteSink out, const QString &title, const std::vector<XlsxSheetOutline> &sheets,
               int threads, uint64_t zip64From = ZipWriter::Zip64From);

    // The sheets in the outline's order, each written at once; written hears each piece once it
    // is out (on the calling thread).
    void addSheet(const XlsxSheet &sheet, const std::function<void(int piece)> &written = {});
    // After the last sheet.
    void finish();

private:
    ZipWriter m_zip;
    std::vector<XlsxSheetOutline> m_sheets;
    int m_added = 0;
};
