/*
 * Receives the event log from the panel on a thread of its own. Execute() opens the port, looks
 * for frames, checks and stores each one, acknowledges it, and leaves through SucceedPath(),
 * NoAnswerPath() or StopPath(). m_k, the number of frames stored, and m_n, the number of events
 * the header gives, drive the progress, the end of the loop and the count of records handed over.
 * The view is reached only through GuardedView, which falls silent once a stop is requested. The
 * stop flag is tested after each read, so a stop takes effect when the current read returns.
 */
#include "link/comunit.h"

#include "decode/RawLog.h"
#include "link/BytePort.h"
#include "link/ReceptionView.h"

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

// Stands between the reception and the real view. Each call first asks pass(), so the reception
// code can report progress and results without testing the stop flag itself.
class TComThread::GuardedView : public ReceptionView {
public:
    GuardedView(ReceptionView &view, const std::atomic<bool> &stop) : m_view(view), m_stop(stop) {}

    void updateProgress(int percent, int framesReceived, int framesExpected) override
    {
        if (pass())
            m_view.updateProgress(percent, framesReceived, framesExpected);
    }
    void showReceiving() override
    {
        if (pass())
            m_view.showReceiving();
    }
    void showIdleButtons() override
    {
        if (pass())
            m_view.showIdleButtons();
    }
    void enableSelectors() override
    {
        if (pass())
            m_view.enableSelectors();
    }
    void restoreCursor() override
    {
        if (pass())
            m_view.restoreCursor();
    }
    void showStatus(const QString &text) override
    {
        if (pass())
            m_view.showStatus(text);
    }
    void showMessage(const QString &text) override
    {
        if (pass())
            m_view.showMessage(text);
    }
    void handOverLog(const QByteArray &rawLog, int receivedRecords) override
    {
        if (pass())
            m_view.handOverLog(rawLog, receivedRecords);
    }

    // True only if a call was really held back. A stop that comes after the last view call leaves
    // this false, and Execute() then keeps the result it reached.
    bool dropped() const { return m_dropped; }

private:
    bool pass()
    {
        // The acquire pairs with the release in requestStop(). Once one call is held back,
        // m_dropped keeps all later ones back too.
        if (m_stop.load(std::memory_order_acquire))
            m_dropped = true;
        return !m_dropped;
    }

    ReceptionView &m_view;
    const std::atomic<bool> &m_stop;
    bool m_dropped = false;
};

// The port is only borrowed here, so it must outlive this object; the other constructor takes
// ownership.
TComThread::TComThread(BytePort &port, ReceptionView &view, int pauseMs, QObject *parent)
    : QThread(parent), Port(port), m_view(std::make_unique<GuardedView>(view, m_stop)),
      m_pauseMs(pauseMs)
{
    Port.purge();
}

TComThread::TComThread(std::unique_ptr<BytePort> port, ReceptionView &view, int pauseMs,
                       QObject *parent)
    : QThread(parent), m_ownedPort(std::move(port)), Port(*m_ownedPort),
      m_view(std::make_unique<GuardedView>(view, m_stop)), m_pauseMs(pauseMs)
{
    Port.purge();
}

TComThread::~TComThread()
{
    // A thread that never ran still must not leave the port open.
    if (!isRunning())
        ClosePort();
}

void TComThread::requestStop()
{
    // Only sets the flag, so it may be called from another thread; it does not wait for the
    // reception to end.
    m_stop.store(true, std::memory_order_release);
}

void TComThread::run()
{
    Execute();
}

std::optional<quint8> TComThread::ReadByte()
{
    const std::optional<quint8> byte = Port.readByte();
    checkTimeLimit();
    return byte;
}

int TComThread::ReadBytes(quint8 *buffer, int count)
{
    const int got = Port.readBytes(buffer, count);
    checkTimeLimit();
    return got;
}

// Tested after every read, where the stop request is tested, so the limit ends the reception
// through the stop path.
void TComThread::checkTimeLimit()
{
    if (m_limitMs > 0 && !m_timeUp && m_clock.hasExpired(m_limitMs)) {
        // Tells the time limit apart from a stop asked for outside: StopPath() keeps the partial
        // log only when this is set.
        m_timeUp = true;
        requestStop();
    }
}

void TComThread::WriteByte(quint8 byte)
{
    Port.writeByte(byte);
}

void TComThread::UpdateProgress()
{
    // Until the first good frame arrives the number of frames is unknown and 0 is reported. With
    // 25 events 4 frames are expected.
    const int expected = m_k > 0 ? std::min(Frame::countFor(m_n), RawLog::MaxPayloads) : 0;
    m_view->updateProgress(Progress, std::min(m_k, expected), expected);
}

void TComThread::HandOverLog()
{
    m_view->handOverLog(RawLog, receivedRecords());
    RawLog = QByteArray();
}

void TComThread::ClosePort()
{
    // The ending paths, the guard in Execute() and the destructor all come here; only the first
    // call reaches the port.
    if (m_portClosed)
        return;
    m_portClosed = true;
    Port.close();
}

void TComThread::Pause()
{
    if (m_pauseMs > 0 && !stopRequested())
        QThread::msleep(static_cast<unsigned long>(m_pauseMs));
}

// The decoder is told how many records really arrived: ten per event frame, at most the count
// the header gives and at most what the raw log holds.
int TComThread::receivedRecords() const
{
    if (m_k == 0)
        return 0;
    // With 25 events announced, 2 frames stored give 10 records, and all 4 give 25, not 30. The
    // header frame brings none.
    return std::min({10 * (m_k - 1), m_n, RawLog::MaxEvents});
}

void TComThread::Execute()
{
    // Closes the port on every way out of this function, the early returns included.
    struct CloseAtEnd {
        TComThread *thread;
        ~CloseAtEnd() { thread->ClosePort(); }
    } closeAtEnd{this};

    m_end = End::None;
    m_k = 0;
    m_n = 0;
    m_timeUp = false;
    m_clock.start();
    // Opened here, on the reception thread, because a port may be tied to the thread that opens
    // it. A failure is kept until the view has shown the start, then goes to NoAnswerPath().
    const QString openFailure = Port.open();

    Progress = 0;
    UpdateProgress();
    m_view->showReceiving();
    m_view->showStatus(u"Выполняется процесс передачи журнала в ПК. Ждите..."_s);
    // Zeroed, so that what a partial transfer never brought reads as nothing.
    RawLog = RawLog::zeroed();
    int budget = Frame::FirstBudget;
    int reads = 0;

    if (!openFailure.isEmpty()) {
        NoAnswerPath(openFailure);
    } else {
        std::array<quint8, Frame::Size> frame{};
        for (;;) {
            frame[0] = 0;
            frame[1] = 0;
            // Each read spends one from the budget, whether it brings a stray byte or times out.
            // At a time-out of 110 ms, 800 silent reads take about 88 seconds.
            while (frame[0] != Frame::Sync && reads < budget) {
                frame[0] = ReadByte().value_or(0);
                if (stopRequested())
                    return StopPath();
                ++reads;
            }
            if (reads >= budget) {
                NoAnswerPath(QString());
                break;
            }
            frame[1] = ReadByte().value_or(0);
            if (stopRequested())
                return StopPath();
            // A sync byte without the start byte after it was data or noise. The search goes on
            // with the reads already spent, so false starts do not renew the budget.
            if (frame[1] != Frame::Start)
                continue;

            // The rest of the frame is asked for at once; a read that times out stands for one
            // byte, which reads as 0, as if read one by one.
            bool complete = true;
            for (int i = 2; i < Frame::Size;) {
                const int got = ReadBytes(frame.data() + i, Frame::Size - i);
                if (stopRequested())
                    return StopPath();
                if (got > 0) {
                    i += got;
                } else {
                    // Remembered apart from the CRC, so a frame with a filled-in byte is rejected
                    // even if its checksum happens to match.
                    complete = false;
                    frame[static_cast<size_t>(i++)] = 0;
                }
            }
            const quint8 crc = Crc8(frame.data(), 0, Frame::CrcOffset - 1);
            // High byte first: 01 2C means 300 events. If this frame is then rejected, m_k stays 0
            // and the next frame sets the count again.
            if (m_k == 0)
                m_n = frame[Frame::PayloadOffset] * 256 + frame[Frame::PayloadOffset + 1];
            // A bad frame gets no acknowledgement and is not stored; the search for a sync byte
            // starts again with a fresh budget.
            if (!complete || crc != frame[Frame::CrcOffset]) {
                reads = 0;
                budget = Frame::NextBudget;
                continue;
            }

            // Built before m_k grows, so the header frame is acknowledged as number 0.
            const std::array<quint8, Frame::AckSize> ack = Frame::acknowledgement(m_k);
            // The raw log holds the header and 140 event frames; the frame count is capped to
            // match, so no payload is ever stored past it.
            std::memcpy(RawLog.data() + RawLog::PayloadSize * m_k,
                        frame.data() + Frame::PayloadOffset, RawLog::PayloadSize);
            ++m_k;
            for (const quint8 byte : ack) {
                WriteByte(byte);
                // The echo is read and thrown away after each byte; left in the input, it would be
                // taken for the panel's bytes in the next search.
                ReadByte(); // the line gives back what was sent
                if (stopRequested())
                    return StopPath();
            }

            const int frames = std::min(Frame::countFor(m_n), RawLog::MaxPayloads);
            if (m_k >= frames) {
                SucceedPath();
                break;
            }
            // With 4 frames this shows 25, 50 and 75; SucceedPath() shows 100.
            Progress = m_k * 100 / frames;
            UpdateProgress();
            reads = 0;
            budget = Frame::NextBudget;
        }
    }
    // If the stop came while an ending path was reporting, the view missed part of it, so the
    // result counts as stopped.
    if (m_view->dropped())
        m_end = End::Stopped;
}

void TComThread::SucceedPath()
{
    m_end = End::Success;
    m_view->showIdleButtons();
    Progress = 100;
    UpdateProgress();
    Pause();
    Progress = 0;
    UpdateProgress();
    m_view->enableSelectors();
    // Closed before the messages and the hand-over, so the device is already free when the view
    // gets them.
    ClosePort();
    m_view->showStatus(
        u"Прием журнала событий успешно завершен. Количество событий %1."_s.arg(m_n));
    m_view->showMessage(u"Прием журнала событий успешно завершен. Всего %1 событий."_s.arg(m_n));
    m_view->restoreCursor();
    HandOverLog();
}

void TComThread::NoAnswerPath(const QString &openFailure)
{
    // An open failure also ends as NoAnswer, since no frame has been stored by then.
    m_end = m_k == 0 ? End::NoAnswer : End::Partial;
    m_view->showIdleButtons();
    Progress = 0;
    UpdateProgress();
    ClosePort();
    m_view->enableSelectors();
    m_view->restoreCursor();
    m_view->showStatus(u"Передача журнала прервана. Нет ответа от Р-470."_s);
    QString message = u"Нет передачи от Ровен-470 ЛК."_s;
    if (!openFailure.isEmpty())
        message += u'\n' + openFailure;
    m_view->showMessage(message);
    // With no frame stored there is nothing to hand over. Otherwise the partial log follows below,
    // its missing payloads still zero.
    if (m_k == 0) {
        RawLog = QByteArray();
        return;
    }
    Pause();
    Progress = 0;
    UpdateProgress();
    m_view->showStatus(u"Журнал событий получен в неполном виде из-за ошибки связи с ПК."_s);
    m_view->restoreCursor();
    HandOverLog();
}

// Tells the view nothing. A log cut short by the time limit stays in RawLog; after any other stop
// it is discarded.
void TComThread::StopPath()
{
    m_end = End::Stopped;
    ClosePort();
    if (!m_timeUp)
        RawLog = QByteArray();
}
