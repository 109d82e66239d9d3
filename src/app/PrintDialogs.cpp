/*
 * Lays out the rows of an export source as landscape pages and sends them to a printer.
 * PrintAction() takes one of two ways by page count: a long document needs the user's consent and
 * the print dialog and is painted with progress, a shorter one is painted and printed from the
 * preview. Both end in a check of the printer's state, and a cancel in either returns an empty
 * text.
 */
#include "app/PrintDialogs.h"

#include "common/ActionError.h"
#include "export/TablePages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <optional>

bool WidgetPrintDialogs::preview(QPrinter &printer, const std::function<void(QPrinter &)> &paint)
{
    QPrintPreviewDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(QCoreApplication::translate("PrintDialogs", "Предварительный просмотр"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter *target) { paint(*target); });
    // Four fifths of the free screen area each way: 1920 x 1080 gives 1536 x 864. Without a parent
    // window the primary screen is taken.
    if (const QScreen *screen = m_parent ? m_parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size() * 4 / 5);
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetPrintDialogs::choosePrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(QCoreApplication::translate("PrintDialogs", "Печать"));
    return dialog.exec() == QDialog::Accepted;
}

namespace {

void checkPrinter(const QPrinter &printer)
{
    if (printer.printerState() == QPrinter::Error)
        throw ActionError(QCoreApplication::translate("PrintDialogs",
                                                      "Печать не выполнена: принтер «%1» сообщил "
                                                      "об ошибке. Проверьте принтер и повторите "
                                                      "печать.")
                              .arg(printer.printerName()));
}

} // namespace

QString PrintAction(const ExportSource &source, UserPrompts &prompts, PrintDialogs &dialogs,
                    const WorkRunner &run)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    TablePages pages = SourcePages(source, QDate::currentDate());
    printer.setDocName(pages.title());
    // Landscape has to be set before this, as the page layout is taken from the printer here; the
    // page count that picks the way below is read afterwards.
    pages.layOut(printer.pageLayout(), printer.resolution());
    const auto rows = static_cast<int>(source.rows.size());

    if (pages.pageCount() > LongDocumentPages) {
        if (!AgreeToPages(pages.pageCount(), rows, prompts) || !dialogs.choosePrinter(printer))
            return {};
        const auto paint = [&](const Progress &progress) {
            pages.paint(printer, [&progress](int done, int total) {
                // Widened to 64 bits before the multiplication, so that done * 100 does not
                // overflow an int; 30 of 120 pages gives 25.
                progress(static_cast<int>(static_cast<qint64>(done) * 100 / total));
                return true;
            });
        };
        // Without a runner the pages are painted directly and their progress is dropped.
        if (run)
            run(paint);
        else
            paint([](int) {});
    } else {
        // The preview paints inside Qt's event handling: a failure is carried out of it.
        std::optional<ActionError> failure;
        const bool printed = dialogs.preview(printer, [&](QPrinter &target) {
            try {
                pages.paint(target);
            } catch (const ActionError &e) {
                failure = e;
            }
        });
        // Tested before the cancel case, so a painting failure is reported even when the preview
        // was closed without printing.
        if (failure)
            throw *failure;
        if (!printed)
            return {};
    }
    checkPrinter(printer);
    return QCoreApplication::translate("PrintDialogs", "Отправлено на печать страниц: %1.")
        .arg(pages.pageCount());
}
