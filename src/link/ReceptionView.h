#pragma once

#include <QByteArray>
#include <QString>

// What a reception shows its user. The window runs each call on its own thread while the
// reception waits; the command-line tool prints. Calls come in the order the protocol makes them.
class ReceptionView {
public:
    virtual ~ReceptionView() = default;
    // framesExpected is 0 until the first frame has told the log's size.
    virtual void updateProgress(int percent, int framesReceived, int framesExpected) = 0;
    // "Считать журнал" disabled, "Остановить" enabled.
    virtual void showReceiving() = 0;
    // "Считать журнал" enabled, "Остановить" disabled, tabs enabled.
    virtual void showIdleButtons() = 0;
    // Port and speed selectors enabled.
    virtual void enableSelectors() = 0;
    // Normal cursor, repaint.
    virtual void restoreCursor() = 0;
    virtual void showStatus(const QString &text) = 0;
    // Returns when the user has closed the message.
    virtual void showMessage(const QString &text) = 0;
    // The raw log goes to the decoder; receivedRecords tells how many event records arrived.
    virtual void handOverLog(const QByteArray &rawLog, int receivedRecords) = 0;
};
