#pragma once

#include "export/ExportActions.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// The printer's own dialogs, which the prompts do not cover; tests give their own.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The print preview: it draws the pages with paint, as often as it needs them, and the user
    // prints from it. False when it was closed without printing.
    virtual bool preview(QPrinter &printer, const std::function<void(QPrinter &)> &paint) = 0;
    // The print dialog alone, for a document too long to preview. False when cancelled.
    virtual bool choosePrinter(QPrinter &printer) = 0;
};

// Qt's preview and print dialogs, parented to the given window.
class WidgetPrintDialogs : public PrintDialogs {
public:
    explicit WidgetPrintDialogs(QWidget *parent) : m_parent(parent) {}
    bool preview(QPrinter &printer, const std::function<void(QPrinter &)> &paint) override;
    bool choosePrinter(QPrinter &printer) override;

private:
    QWidget *m_parent;
};

// "Печать ...": the rows on landscape pages, shown in the preview first; a document of more
// than LongDocumentPages pages is announced with its page count and goes to the print dialog
// without a preview, its pages painted through run. Returns the status text; empty when
// cancelled. Throws ActionError when the printer fails.
QString PrintAction(const ExportSource &source, UserPrompts &prompts, PrintDialogs &dialogs,
                    const WorkRunner &run = {});
