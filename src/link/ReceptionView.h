#pragma once

#include <QByteArray>
#include <QString>

// How a reception ended.
enum class ReceptionEnd { None, Success, Partial, NoAnswer, Stopped };

// What a reception tells its front end, in the order the protocol makes it; each front end
// decides what an event means to its user. The window runs each call on its own thread while the
// reception waits; the command-line tool prints. The events that only mark a moment do nothing
// unless a front end has something to show then. Nothing is reported after a stop request.
class ReceptionView {
public:
    virtual ~ReceptionView() = default;
    // The port has been opened, or has failed to open; the frames are awaited.
    virtual void started() {}
    // framesExpected is 0 until the first frame has told the log's size.
    virtual void progress(int percent, int framesReceived, int framesExpected) = 0;
    virtual void status(const QString &text) = 0;
    // No frame is awaited any more: Success, Partial or NoAnswer.
    virtual void ended(ReceptionEnd end) { (void)end; }
    // The port is closed, free for the next reception.
    virtual void portReleased() {}
    // The outcome in words; returns when the user has read it.
    virtual void message(const QString &text) = 0;
    // The raw log for the decoder; receivedRecords tells how many event records arrived.
    virtual void logReceived(const QByteArray &rawLog, int receivedRecords) = 0;
};
