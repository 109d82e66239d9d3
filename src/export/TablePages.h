#pragma once

#include "common/UiLanguage.h"
#include "export/ExportText.h"

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class EventTable;
class QPagedPaintDevice;
class QPainter;

// Lays rows of a table out on pages and paints them, the same for a PDF file, the printer and
// its preview: the title and the column headings at the top of every page, one line per row,
// "стр. N из M" at the foot beside a foot note. A marker row of an archive (its date a single
// blank) is one shaded band across the event's columns. Columns are as wide as their headings and
// longest texts; a page too narrow for them gets a smaller type, and a text still too long is cut
// with "…". Headings, cells and the page numbers are in the language given (ExportCells).
class TablePages {
public:
    // rows: the table's rows (>= 1) in the order they are printed. The table must stay unchanged
    // while the pages live.
    TablePages(const EventTable &table, std::vector<int> rows, QString title,
               UiLanguage language = UiLanguage::Russian);

    // Landscape A4 with margins of 10 mm: the PDF's page.
    static QPageLayout pdfPageLayout();

    // Fits the rows to pages of this layout; resolution is the device's units per inch.
    void layOut(const QPageLayout &layout, int resolution);
    int pageCount() const { return m_pageCount; }
    int rowsPerPage() const { return m_rowsPerPage; }
    const QString &title() const { return m_title; }
    // A line at the left of every page's foot, beside "стр. N из M".
    void setFootNote(const QString &note) { m_footNote = note; }
    const QString &footNote() const { return m_footNote; }

    // Paints one page (0-based) with the painter's origin at the top left of the page's
    // printable area, as a paged device gives it.
    void paintPage(QPainter &painter, int page) const;
    // Lays the pages out for the device and paints them all, a new page between them.
    // progress(pagesDone, pageCount) runs after each page; when it returns false the painting
    // stops there and paint returns false.
    bool paint(QPagedPaintDevice &device,
               const std::function<bool(int done, int total)> &progress = {});

private:
    static constexpr int Columns = 7;
    // Fonts and natural column widths for this body size; returns their total width.
    double fit(double bodyPixels);
    QString cellText(int column, int row) const;

    const EventTable &m_table;
    std::vector<int> m_rows;
    UiLanguage m_language;
    mutable ExportCells m_cells;
    QString m_title;
    QString m_footNote;
    QStringList m_headings;
    std::array<QString, Columns> m_longest; // of each column, by its length

    // The layout, in device units.
    double m_width = 0;
    double m_height = 0;
    QFont m_body;
    QFont m_bold;
    QFont m_titleFont;
    QFont m_footFont;
    double m_pad = 0;
    double m_rowHeight = 0;
    double m_titleHeight = 0;
    double m_headHeight = 0;
    double m_footHeight = 0;
    std::array<double, Columns> m_x{};
    std::array<double, Columns> m_w{};
    std::array<double, Columns> m_headingWidth{};
    std::array<qsizetype, Columns> m_safeLength{}; // texts up to this length always fit
    int m_rowsPerPage = 1;
    int m_pageCount = 1;
};
