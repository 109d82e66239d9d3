// The window's print, PDF, CSV and Excel items: they take the table of the shown tab (the report
// table on "Отчет", else the event table), or the rows selected in it when the user says so.

#include "app/Main.h"

#include "app/PrintDialogs.h"
#include "common/UiLanguage.h"
#include "export/ExportActions.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace {

// Must equal the place at which buildControls adds the report page: third, so index 2.
// MainLayout.cpp keeps the same number as ReportTabIndex, and the two have to change together.
constexpr int ReportTab = 2;

// Captions come from retranslateMenu(), in the interface's language.
QAction *makeExportAction(QWidget *parent, const char *name)
{
    auto *action = new QAction(parent);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The rows (>= 1) that have a cell selected in the grid.
std::vector<int> selectedRows(const QTableView &grid)
{
    // Model rows count from 0 and the export's rows from 1, so a range covering model rows 0 to 2
    // gives 1, 2, 3. Rows come in the order of the selection's ranges, not sorted, and a row
    // crossed by two separate ranges is listed twice.
    std::vector<int> rows;
    // A view that has no model yet has no selection model either; the list then stays empty.
    if (const QItemSelectionModel *model = grid.selectionModel()) {
        for (const QItemSelectionRange &range : model->selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row)
                rows.push_back(row + 1);
        }
    }
    return rows;
}

} // namespace

// buildMenu calls this between the save items and the exit separator, which fixes where the group
// stands in the menu. The actions belong to the window and have no captions until retranslateMenu
// runs.
void MainWindow::addExportItems(QMenu *menu)
{
    ExportSeparator = makeExportAction(this, "ExportSeparator");
    ExportSeparator->setSeparator(true);
    PrintTable = makeExportAction(this, "PrintTable");
    PrintTable->setShortcut(QKeySequence::Print);
    SavePdf = makeExportAction(this, "SavePdf");
    ExportCsv = makeExportAction(this, "ExportCsv");
    ExportXlsx = makeExportAction(this, "ExportXlsx");
    menu->addActions({ExportSeparator, PrintTable, SavePdf, ExportCsv, ExportXlsx});
    connect(PrintTable, &QAction::triggered, this, &MainWindow::PrintTableClick);
    connect(SavePdf, &QAction::triggered, this, &MainWindow::SavePdfClick);
    connect(ExportCsv, &QAction::triggered, this, &MainWindow::ExportCsvClick);
    connect(ExportXlsx, &QAction::triggered, this, &MainWindow::ExportXlsxClick);
}

void MainWindow::setPrintDialogs(std::shared_ptr<PrintDialogs> dialogs)
{
    m_printDialogs = std::move(dialogs);
}

std::optional<ExportSource> MainWindow::exportSource(const QString &noEvents)
{
    // On the filter tab this is false, so printing or exporting from there takes the event table.
    const bool report = m_tabs->currentIndex() == ReportTab;
    // The same flag picks both the table and the grid, because row numbers read from one grid mean
    // nothing in the other table. An empty result makes each of the four handlers return before it
    // writes anything or touches the status line.
    std::optional<ExportSource> source = ChooseExportSource(
        report ? m_report : m_events, report, selectedRows(report ? *m_reportGrid : *m_eventGrid),
        m_prompts, noEvents);
    if (source) {
        source->origin = {m_sourceFile, m_sourcePanelReadAt};
        // What the window writes reads as the window does.
        source->language = CurrentUiLanguage();
    }
    return source;
}

void MainWindow::PrintTableClick()
{
    guarded([this] {
        const std::optional<ExportSource> source = exportSource(tr("Нет событий для печати!"));
        if (!source)
            return;
        // Dialogs given earlier through setPrintDialogs are kept; otherwise the widget ones are
        // made at the first print and reused by later ones.
        if (!m_printDialogs)
            m_printDialogs = std::make_shared<WidgetPrintDialogs>(this);
        const QString status = PrintAction(*source, m_prompts, *m_printDialogs,
                                           [this](const LongWork &work) { runWriting(work); });
        // An empty status leaves the text already shown in the status bar as it is.
        if (!status.isEmpty())
            setStatus(status);
    });
}

void MainWindow::SavePdfClick()
{
    guarded([this] {
        const std::optional<ExportSource> source = exportSource(tr("Нет событий для записи!"));
        if (!source)
            return;
        const QString status = SavePdfAction(*source, m_prompts, QDate::currentDate(),
                                             [this](const LongWork &work) { runWriting(work); });
        if (!status.isEmpty())
            setStatus(status);
    });
}

void MainWindow::ExportCsvClick()
{
    guarded([this] {
        const std::optional<ExportSource> source = exportSource(tr("Нет событий для записи!"));
        if (!source)
            return;
        const QString status = ExportCsvAction(*source, m_prompts, QDate::currentDate(),
                                               [this](const LongWork &work) { runWriting(work); });
        if (!status.isEmpty())
            setStatus(status);
    });
}

void MainWindow::ExportXlsxClick()
{
    guarded([this] {
        const std::optional<ExportSource> source = exportSource(tr("Нет событий для записи!"));
        if (!source)
            return;
        const QString status = ExportXlsxAction(*source, m_prompts, QDate::currentDate(),
                                                [this](const LongWork &work) { runWriting(work); });
        if (!status.isEmpty())
            setStatus(status);
    });
}
