#pragma once

#include "link/WireFormat.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

#include <array>
#include <atomic>
#include <memory>
#include <optional>

class BytePort;
class ReceptionView;

// One reception: listens for the panel's frames, acknowledges the good ones, collects their
// payloads into the raw log and tells the view what to show, in the order the window shows it.
//
// Execute opens the port (BytePort::open) on the thread that runs it, uses it alone and closes
// it exactly once on every path; whoever created the thread must not touch the port meanwhile.
// A port that fails to open ends the reception at once through the no-answer path, its message
// naming the device and the reason. Give the port by reference (the caller keeps it alive until
// the thread has finished) or by unique_ptr (the thread owns it and destroys it with itself).
// In the window, start it with QThread::TimeCriticalPriority and connect finished() to
// deleteLater() so the thread goes away by itself when the reception ends.
class TComThread : public QThread {
    Q_OBJECT
public:
    enum class End { None, Success, Partial, NoAnswer, Stopped };

    // pauseMs: the two 200 ms waits of the end paths. The construction purges the port.
    TComThread(BytePort &port, ReceptionView &view, int pauseMs = 200, QObject *parent = nullptr);
    TComThread(std::unique_ptr<BytePort> port, ReceptionView &view, int pauseMs = 200,
               QObject *parent = nullptr);
    ~TComThread() override;

    // Any thread. Takes effect after the reception's next read; from then on the reception
    // touches neither the port (but to close it) nor the view.
    void requestStop();
    bool stopRequested() const { return m_stop.load(std::memory_order_acquire); }

    // The transfer itself; run() calls it on the reception thread, the command-line tool on its
    // own thread.
    void Execute();
    // Before Execute: a reception still running after limitMs ends as a stop does, except that
    // what it received is kept for keptLog(); 0, as in the window: no limit. The line's budgets
    // restart after every bad frame, so only this bounds a line that keeps sending bad frames.
    void setTimeLimit(qint64 limitMs) { m_limitMs = limitMs; }
    // Whether the last Execute ended at its time limit.
    bool timeLimitReached() const { return m_timeUp; }
    // After an Execute that ended at its time limit: the raw log as far as it came, zeroed
    // beyond, and how many of its records arrived (as a partial hand-over gives them).
    const QByteArray &keptLog() const { return RawLog; }
    int keptRecords() const { return m_timeUp ? receivedRecords() : 0; }

    // How the last Execute ended.
    End end() const { return m_end; }
    // Frames acknowledged by the last Execute.
    int framesReceived() const { return m_k; }

    // Dallas/Maxim CRC-8 of buffer[first..last], both included (Frame::crc8).
    static quint8 Crc8(const quint8 *buffer, int first, int last)
    {
        return Frame::crc8(buffer, first, last);
    }

protected:
    void run() override;

private:
    std::optional<quint8> ReadByte();
    int ReadBytes(quint8 *buffer, int count);
    void WriteByte(quint8 byte);
    void UpdateProgress();
    void HandOverLog();
    void ClosePort();
    void Pause();
    // The ends; each returns when the reception is over.
    void SucceedPath();
    void NoAnswerPath(const QString &openFailure);
    void StopPath();
    int receivedRecords() const;
    void checkTimeLimit();

    class GuardedView;

    std::atomic<bool> m_stop{false};
    std::unique_ptr<BytePort> m_ownedPort;
    BytePort &Port;
    // The caller's view behind a guard that drops every call once a stop has been requested.
    std::unique_ptr<GuardedView> m_view;
    const int m_pauseMs;
    bool m_portClosed = false;

    QByteArray RawLog;
    int Progress = 0;
    int m_k = 0; // frames acknowledged
    int m_n = 0; // events the header announces
    End m_end = End::None;
    qint64 m_limitMs = 0;
    QElapsedTimer m_clock;
    bool m_timeUp = false;
};
