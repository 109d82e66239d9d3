#pragma once

#include "link/ReceptionView.h"
#include "link/WireFormat.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

#include <array>
#include <atomic>
#include <memory>
#include <optional>

class BytePort;

// One reception: awaits the panel's frames, acknowledges the good ones, collects their payloads
// into the raw log and reports to the view as it goes.
//
// receive() opens the port (BytePort::open) on the thread that runs it, uses it alone and closes
// it exactly once on every path; whoever created the thread must not touch the port meanwhile.
// A port that fails to open ends the reception at once through the no-answer path, its message
// naming the device and the reason. Give the port by reference (the caller keeps it alive until
// the thread has finished) or by unique_ptr (the thread owns it and destroys it with itself).
// In the window, start it with QThread::TimeCriticalPriority and connect finished() to
// deleteLater() so the thread goes away by itself when the reception ends.
class ReceptionThread : public QThread {
    Q_OBJECT
public:
    using End = ReceptionEnd;

    // pauseMs: the two 200 ms waits of the end paths. The construction purges the port.
    ReceptionThread(BytePort &port, ReceptionView &view, int pauseMs = 200,
                    QObject *parent = nullptr);
    ReceptionThread(std::unique_ptr<BytePort> port, ReceptionView &view, int pauseMs = 200,
                    QObject *parent = nullptr);
    ~ReceptionThread() override;

    // Any thread. Takes effect after the reception's next read; from then on the reception
    // touches neither the port (but to close it) nor the view.
    void requestStop();
    bool stopRequested() const { return m_stop.load(std::memory_order_acquire); }

    // The transfer itself; run() calls it on the reception thread, the command-line tool on its
    // own thread.
    void receive();
    // Before receive: a reception still running after limitMs ends as a stop does, except that
    // what it received is kept for keptLog(); 0, as in the window: no limit. The line's budgets
    // restart after every bad frame, so only this bounds a line that keeps sending bad frames.
    void setTimeLimit(qint64 limitMs) { m_limitMs = limitMs; }
    // Whether the last receive ended at its time limit.
    bool timeLimitReached() const { return m_timeUp; }
    // After a receive that ended at its time limit: the raw log as far as it came, zeroed
    // beyond, and how many of its records arrived (as a partial hand-over gives them).
    const QByteArray &keptLog() const { return m_rawLog; }
    int keptRecords() const { return m_timeUp ? receivedRecords() : 0; }

    // How the last receive ended.
    End end() const { return m_end; }
    // Frames acknowledged by the last receive.
    int framesReceived() const { return m_framesAcknowledged; }

protected:
    void run() override;

private:
    using FrameBytes = std::array<quint8, Frame::Size>;
    enum class Awaited { Good, Bad, Silence, Stop };

    // Searches for the next frame within budget reads of the search and reads it whole.
    Awaited awaitFrame(FrameBytes &frame, int budget);
    // Sends frame number index's acknowledgement; false once a stop has been requested.
    bool acknowledge(int index);
    std::optional<quint8> readByte();
    int readBytes(quint8 *buffer, int count);
    void reportProgress();
    void handOverLog();
    void closePort();
    void pause();
    // The ends; each returns when the reception is over.
    void succeed();
    void endWithoutAnswer(const QString &openFailure);
    void endStopped();
    int receivedRecords() const;
    void checkTimeLimit();

    class GuardedView;

    std::atomic<bool> m_stop{false};
    std::unique_ptr<BytePort> m_ownedPort;
    BytePort &m_port;
    // The caller's view behind a guard that drops every call once a stop has been requested.
    std::unique_ptr<GuardedView> m_view;
    const int m_pauseMs;
    bool m_portClosed = false;

    QByteArray m_rawLog;
    int m_percent = 0;
    int m_framesAcknowledged = 0;
    int m_eventsAnnounced = 0; // by the header frame
    End m_end = End::None;
    qint64 m_limitMs = 0;
    QElapsedTimer m_clock;
    bool m_timeUp = false;
};
