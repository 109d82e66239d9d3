#include "export/XlsxExport.h"

#include "common/ActionError.h"
#include "common/EventTable.h"
#include "export/ExportText.h"
#include "export/XlsxWriter.h"
#include "files/FileIo.h"
#include "files/FileWriter.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

constexpr int TextColumns = 7;  // "№" .. "Источник события"
constexpr int StampColumn = 7;  // "Дата и время"
constexpr double MaxWidth = 80; // characters
constexpr double StampWidth = 20;
// What a spreadsheet's cell holds at most.
constexpr qsizetype MaxCellChars = 32767;
// A piece of a sheet, made on a thread of its own: rows enough to keep deflate busy, few enough
// to keep the pieces in flight small.
constexpr size_t PieceRows = 2048;
constexpr uint64_t PieceBytes = 4u << 20;

qsizetype digits(int n)
{
    qsizetype count = 1;
    for (; n >= 10; n /= 10)
        ++count;
    return count;
}

[[noreturn]] void fail(const QString &target, const QString &reason)
{
    throw ActionError(
        QCoreApplication::translate("XlsxExport", "Не удается записать файл «%1»: %2.")
            .arg(ShownPath(target), reason));
}

// The rows of one sheet, looked over before its XML: the columns' widths (which come first in a
// sheet), where its pieces begin, and the most bytes its rows can take.
struct SheetPlan {
    std::vector<double> widths;
    std::vector<size_t> pieceStarts; // indices into rows; the last one is the sheet's end
    uint64_t sizeBound = 0;
};

SheetPlan planSheet(const QString &target, const EventTable &table, const std::vector<int> &rows,
                    size_t first, size_t end, UiLanguage language)
{
    SheetPlan plan;
    std::array<qsizetype, TextColumns> widths{};
    for (size_t c = 0; c < TextColumns; ++c)
        widths[c] = ExportHeading(static_cast<int>(c), language).size();
    plan.sizeBound = XlsxRows::rowBound(TextColumns + 1, ExportStampHeading(language).size() * 2);
    for (size_t c = 0; c < TextColumns; ++c)
        plan.sizeBound += XlsxRows::rowBound(0, widths[c] * 2);
    plan.pieceStarts.push_back(first);
    uint64_t pieceBound = 0;
    ExportCells texts(language);
    for (size_t i = first; i < end; ++i) {
        const int row = rows[i];
        const EventTable::Cells cells = table.cells(row);
        widths[0] = std::max(widths[0], digits(row));
        qsizetype text = 0;
        for (size_t c = 1; c < cells.size(); ++c) {
            const qsizetype n = TrimmedEnd(texts.cp1251(cells[c])).size();
            if (n > MaxCellChars)
                fail(target, QCoreApplication::translate(
                                 "XlsxExport", "в строке %1 текст ячейки длиннее %2 знаков, а "
                                               "больше ячейка Excel не вмещает. Экспортируйте "
                                               "журнал в CSV")
                                 .arg(row)
                                 .arg(MaxCellChars));
            widths[c] = std::max(widths[c], n);
            text += n;
        }
        const uint64_t bound = XlsxRows::rowBound(TextColumns + 1, text);
        plan.sizeBound += bound;
        pieceBound += bound;
        if (i + 1 - plan.pieceStarts.back() >= PieceRows || pieceBound >= PieceBytes) {
            plan.pieceStarts.push_back(i + 1);
            pieceBound = 0;
        }
    }
    if (plan.pieceStarts.back() != end || plan.pieceStarts.size() == 1)
        plan.pieceStarts.push_back(end);
    for (size_t c = 0; c < TextColumns; ++c) {
        // Room for the autofilter's button beside the heading.
        plan.widths.push_back(std::min(MaxWidth, static_cast<double>(widths[c]) + 4));
    }
    plan.widths.push_back(StampWidth);
    return plan;
}

void writeHeadings(XlsxRows &out, UiLanguage language)
{
    out.begin(1);
    for (int c = 0; c < TextColumns; ++c)
        out.text(c, ExportHeading(c, language), XlsxStyle::Heading);
    out.text(StampColumn, ExportStampHeading(language), XlsxStyle::Heading);
    out.end();
}

void writeRow(XlsxRows &out, int64_t sheetRow, const EventTable &table, int row, ExportCells &texts)
{
    const EventTable::Cells cells = table.cells(row);
    const bool gap = IsGapRow(cells);
    out.begin(sheetRow);
    out.number(0, row, gap ? XlsxStyle::GapNumber : XlsxStyle::Number);
    for (size_t c = 1; c < cells.size(); ++c)
        out.text(static_cast<int>(c), TrimmedEnd(texts.cp1251(cells[c])),
                 gap ? XlsxStyle::Gap : XlsxStyle::Text);
    if (const std::optional<CellMoment> m = MomentOf(TrimmedEnd(cells[1]), TrimmedEnd(cells[2])))
        out.moment(StampColumn, *m, XlsxStyle::Stamp);
    else if (gap)
        out.blank(StampColumn, XlsxStyle::Gap);
    out.end();
}

} // namespace

void WriteXlsx(const QString &path, const EventTable &table, const std::vector<int> &rows,
               const QString &title, const std::function<void(int percent)> &progress,
               int sheetRows, UiLanguage language)
{
    // The target is found fit before the work: a folder in its way, no right to write. It
    // replaces the old file only once the whole workbook is written.
    FileWriter file(path);
    const size_t perSheet = static_cast<size_t>(qBound(1, sheetRows, XlsxSheetRows));
    std::vector<XlsxSheetOutline> outline;
    for (size_t first = 0; first < rows.size() || outline.empty(); first += perSheet) {
        const size_t count = std::min(rows.size() - first, perSheet);
        outline.push_back({ExportSheetName(static_cast<int>(outline.size()) + 1, language),
                           static_cast<int64_t>(count) + 1, TextColumns + 1});
    }
    XlsxWriter book([&file](QByteArrayView bytes) { file.append(bytes); }, title, outline,
                    ZipWriter::machineThreads());
    int shown = -1;
    for (size_t s = 0; s < outline.size(); ++s) {
        const size_t first = s * perSheet;
        const size_t end = std::min(rows.size(), first + perSheet);
        const SheetPlan plan = planSheet(path, table, rows, first, end, language);
        XlsxSheet sheet;
        sheet.name = outline[s].name;
        sheet.rows = outline[s].rows;
        sheet.widths = plan.widths;
        sheet.pieces = static_cast<int>(plan.pieceStarts.size()) - 1;
        sheet.sizeBound = plan.sizeBound;
        sheet.writeRows = [&](int piece, XlsxRows &out) {
            if (piece == 0)
                writeHeadings(out, language);
            // Each piece is made on a thread of its own, so each has its own shown texts.
            ExportCells texts(language);
            const size_t from = plan.pieceStarts[static_cast<size_t>(piece)];
            const size_t to = plan.pieceStarts[static_cast<size_t>(piece) + 1];
            for (size_t i = from; i < to; ++i)
                writeRow(out, static_cast<int64_t>(i - first) + 2, table, rows[i], texts);
        };
        book.addSheet(sheet, [&](int piece) {
            if (!progress || rows.empty())
                return;
            const size_t done = plan.pieceStarts[static_cast<size_t>(piece) + 1];
            const int percent = static_cast<int>(done * 100 / rows.size());
            if (percent != shown)
                progress(shown = percent);
        });
    }
    book.finish();
    file.commit();
}
