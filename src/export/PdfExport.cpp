/*
 * Paints table pages into a PDF whose bytes pass through a QIODevice adapter to FileWriter. The
 * adapter turns an ActionError into a failed write and keeps it; the progress callback then stops
 * the painting after the current page, and the error is thrown again at the end. The commit comes
 * last, after a complete painting.
 */
#include "export/PdfExport.h"

#include "common/ActionError.h"
#include "export/TablePages.h"
#include "files/FileWriter.h"

#include <QIODevice>
#include <QPdfWriter>

#include <optional>

namespace {

// The PDF writer's output device, handing every byte to the file writer. The first failure is
// kept and raised once the painter has let go of the device.
class WriterDevice : public QIODevice {
public:
    explicit WriterDevice(FileWriter &file) : m_file(file) {}
    bool isSequential() const override { return true; }
    const std::optional<ActionError> &failure() const { return m_failure; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // Once a write has failed, nothing more is appended, so the first reason is the one
        // reported.
        if (m_failure)
            return -1;
        try {
            m_file.append(QByteArrayView(data, size));
        } catch (const ActionError &e) {
            m_failure = e;
            return -1;
        }
        return size;
    }

private:
    FileWriter &m_file;
    std::optional<ActionError> m_failure;
};

} // namespace

bool WritePdf(const QString &path, TablePages &pages,
              const std::function<bool(int done, int total)> &progress)
{
    FileWriter file(path);
    WriterDevice device(file);
    device.open(QIODevice::WriteOnly);
    bool complete = false;
    {
        // The inner scope destroys the PDF writer before the failure is read and the file
        // committed.
        QPdfWriter pdf(&device);
        pdf.setResolution(PdfResolution);
        pdf.setPageLayout(TablePages::pdfPageLayout());
        pdf.setTitle(pages.title());
        pdf.setCreator(QStringLiteral("Sobytex-LK"));
        complete = pages.paint(pdf, [&](int done, int total) {
            return !device.failure() && (!progress || progress(done, total));
        });
    }
    // Tested before complete, because a failed write also stops the painting and would otherwise
    // pass for a cancellation.
    if (device.failure())
        throw *device.failure();
    if (!complete)
        return false;
    file.commit();
    return true;
}
