#pragma once

#include "link/ReceptionView.h"

#include <QByteArray>
#include <QString>

// What a reception does to the window, one call for each visible effect.
class ReceptionEffects {
public:
    virtual ~ReceptionEffects() = default;
    // framesExpected is 0 until the first frame has told the log's size.
    virtual void showProgress(int percent, int framesReceived, int framesExpected) = 0;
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
    virtual void decodeLog(const QByteArray &rawLog, int receivedRecords) = 0;
};

// What a reception's events mean in the window. The buttons go back to idle as soon as no frame
// is awaited, the selectors once the port is free. After a failure the cursor comes back with
// the selectors, before the texts; after a success only with the received log, so the success
// message is read under the busy cursor, as it always was.
class WindowReceptionView : public ReceptionView {
public:
    explicit WindowReceptionView(ReceptionEffects &effects) : m_effects(effects) {}

    void started() override;
    void progress(int percent, int framesReceived, int framesExpected) override;
    void status(const QString &text) override;
    void ended(ReceptionEnd end) override;
    void portReleased() override;
    void message(const QString &text) override;
    void logReceived(const QByteArray &rawLog, int receivedRecords) override;

private:
    ReceptionEffects &m_effects;
    ReceptionEnd m_end = ReceptionEnd::None;
};
