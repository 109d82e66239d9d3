#include "link/ReceptionThread.h"

#include "decode/RawLog.h"
#include "link/BytePort.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

class ReceptionThread::GuardedView : public ReceptionView {
public:
    GuardedView(ReceptionView &view, const std::atomic<bool> &stop) : m_view(view), m_stop(stop) {}

    void started() override
    {
        if (pass())
            m_view.started();
    }
    void progress(int percent, int framesReceived, int framesExpected) override
    {
        if (pass())
            m_view.progress(percent, framesReceived, framesExpected);
    }
    void status(const QString &text) override
    {
        if (pass())
            m_view.status(text);
    }
    void ended(ReceptionEnd end) override
    {
        if (pass())
            m_view.ended(end);
    }
    void portReleased() override
    {
        if (pass())
            m_view.portReleased();
    }
    void message(const QString &text) override
    {
        if (pass())
            m_view.message(text);
    }
    void logReceived(const QByteArray &rawLog, int receivedRecords) override
    {
        if (pass())
            m_view.logReceived(rawLog, receivedRecords);
    }

    bool dropped() const { return m_dropped; }

private:
    bool pass()
    {
        if (m_stop.load(std::memory_order_acquire))
            m_dropped = true;
        return !m_dropped;
    }

    ReceptionView &m_view;
    const std::atomic<bool> &m_stop;
    bool m_dropped = false;
};

ReceptionThread::ReceptionThread(BytePort &port, ReceptionView &view, int pauseMs, QObject *parent)
    : QThread(parent), m_port(port), m_view(std::make_unique<GuardedView>(view, m_stop)),
      m_pauseMs(pauseMs)
{
    m_port.purge();
}

ReceptionThread::ReceptionThread(std::unique_ptr<BytePort> port, ReceptionView &view, int pauseMs,
                                 QObject *parent)
    : QThread(parent), m_ownedPort(std::move(port)), m_port(*m_ownedPort),
      m_view(std::make_unique<GuardedView>(view, m_stop)), m_pauseMs(pauseMs)
{
    m_port.purge();
}

ReceptionThread::~ReceptionThread()
{
    // A thread that never ran still must not leave the port open.
    if (!isRunning())
        closePort();
}

void ReceptionThread::requestStop()
{
    m_stop.store(true, std::memory_order_release);
}

void ReceptionThread::run()
{
    receive();
}

std::optional<quint8> ReceptionThread::readByte()
{
    const std::optional<quint8> byte = m_port.readByte();
    checkTimeLimit();
    return byte;
}

int ReceptionThread::readBytes(quint8 *buffer, int count)
{
    const int got = m_port.readBytes(buffer, count);
    checkTimeLimit();
    return got;
}

// Tested after every read, where the stop request is tested, so the limit ends the reception
// through the stop path.
void ReceptionThread::checkTimeLimit()
{
    if (m_limitMs > 0 && !m_timeUp && m_clock.hasExpired(m_limitMs)) {
        m_timeUp = true;
        requestStop();
    }
}

void ReceptionThread::reportProgress()
{
    const int expected = m_framesAcknowledged > 0
                             ? std::min(Frame::countFor(m_eventsAnnounced), RawLog::MaxPayloads)
                             : 0;
    m_view->progress(m_percent, std::min(m_framesAcknowledged, expected), expected);
}

void ReceptionThread::handOverLog()
{
    m_view->logReceived(m_rawLog, receivedRecords());
    m_rawLog = QByteArray();
}

void ReceptionThread::closePort()
{
    if (m_portClosed)
        return;
    m_portClosed = true;
    m_port.close();
}

void ReceptionThread::pause()
{
    if (m_pauseMs > 0 && !stopRequested())
        QThread::msleep(static_cast<unsigned long>(m_pauseMs));
}

// The decoder is told how many records really arrived: ten per event frame, at most the count
// the header gives and at most what the raw log holds.
int ReceptionThread::receivedRecords() const
{
    if (m_framesAcknowledged == 0)
        return 0;
    return std::min({10 * (m_framesAcknowledged - 1), m_eventsAnnounced, RawLog::MaxEvents});
}

void ReceptionThread::receive()
{
    struct CloseAtEnd {
        ReceptionThread *thread;
        ~CloseAtEnd() { thread->closePort(); }
    } closeAtEnd{this};

    m_end = End::None;
    m_framesAcknowledged = 0;
    m_eventsAnnounced = 0;
    m_timeUp = false;
    m_clock.start();
    const QString openFailure = m_port.open();

    m_percent = 0;
    reportProgress();
    m_view->started();
    m_view->status(QCoreApplication::translate(
        "ReceptionThread", "Выполняется процесс передачи журнала в ПК. Ждите..."));
    // Zeroed, so that what a partial transfer never brought reads as nothing.
    m_rawLog = RawLog::zeroed();

    if (!openFailure.isEmpty()) {
        endWithoutAnswer(openFailure);
    } else {
        FrameBytes frame{};
        int budget = Frame::FirstBudget;
        for (;;) {
            const Awaited awaited = awaitFrame(frame, budget);
            if (awaited == Awaited::Stop)
                return endStopped();
            if (awaited == Awaited::Silence) {
                endWithoutAnswer(QString());
                break;
            }
            budget = Frame::NextBudget;
            if (awaited == Awaited::Bad)
                continue;

            // The raw log holds the header and 140 event frames; the frame count is capped to
            // match, so no payload is ever stored past it.
            std::memcpy(m_rawLog.data() + RawLog::PayloadSize * m_framesAcknowledged,
                        frame.data() + Frame::PayloadOffset, RawLog::PayloadSize);
            if (!acknowledge(m_framesAcknowledged++))
                return endStopped();

            const int frames = std::min(Frame::countFor(m_eventsAnnounced), RawLog::MaxPayloads);
            if (m_framesAcknowledged >= frames) {
                succeed();
                break;
            }
            m_percent = m_framesAcknowledged * 100 / frames;
            reportProgress();
        }
    }
    if (m_view->dropped())
        m_end = End::Stopped;
}

ReceptionThread::Awaited ReceptionThread::awaitFrame(FrameBytes &frame, int budget)
{
    // Every read of the search counts against the budget, the one after a sync byte does not;
    // a sync byte not followed by the start byte lets the search go on.
    int reads = 0;
    for (;;) {
        frame[0] = 0;
        frame[1] = 0;
        while (frame[0] != Frame::Sync && reads < budget) {
            frame[0] = readByte().value_or(0);
            if (stopRequested())
                return Awaited::Stop;
            ++reads;
        }
        if (reads >= budget)
            return Awaited::Silence;
        frame[1] = readByte().value_or(0);
        if (stopRequested())
            return Awaited::Stop;
        if (frame[1] == Frame::Start)
            break;
    }

    // The rest of the frame is asked for at once; a read that times out stands for one byte,
    // which reads as 0, as if read one by one.
    bool complete = true;
    for (int i = 2; i < Frame::Size;) {
        const int got = readBytes(frame.data() + i, Frame::Size - i);
        if (stopRequested())
            return Awaited::Stop;
        if (got > 0) {
            i += got;
        } else {
            complete = false;
            frame[static_cast<size_t>(i++)] = 0;
        }
    }
    // Until a frame has been acknowledged, each frame is taken for the header.
    if (m_framesAcknowledged == 0)
        m_eventsAnnounced = frame[Frame::PayloadOffset] * 256 + frame[Frame::PayloadOffset + 1];
    const quint8 crc = Frame::crc8(frame.data(), 0, Frame::CrcOffset - 1);
    return complete && crc == frame[Frame::CrcOffset] ? Awaited::Good : Awaited::Bad;
}

bool ReceptionThread::acknowledge(int index)
{
    for (const quint8 byte : Frame::acknowledgement(index)) {
        m_port.writeByte(byte);
        readByte(); // the line gives back what was sent
        if (stopRequested())
            return false;
    }
    return true;
}

void ReceptionThread::succeed()
{
    m_end = End::Success;
    m_view->ended(m_end);
    m_percent = 100;
    reportProgress();
    pause();
    m_percent = 0;
    reportProgress();
    closePort();
    m_view->portReleased();
    m_view->status(
        QCoreApplication::translate(
            "ReceptionThread", "Прием журнала событий успешно завершен. Количество событий %1.")
            .arg(m_eventsAnnounced));
    m_view->message(QCoreApplication::translate(
        "ReceptionThread", "Прием журнала событий успешно завершен. Всего %n событий.", nullptr,
        m_eventsAnnounced));
    handOverLog();
}

void ReceptionThread::endWithoutAnswer(const QString &openFailure)
{
    m_end = m_framesAcknowledged == 0 ? End::NoAnswer : End::Partial;
    m_view->ended(m_end);
    m_percent = 0;
    reportProgress();
    closePort();
    m_view->portReleased();
    m_view->status(QCoreApplication::translate("ReceptionThread",
                                               "Передача журнала прервана. Нет ответа от Р-470."));
    QString text = QCoreApplication::translate("ReceptionThread", "Нет передачи от Ровен-470 ЛК.");
    const QString why = openFailure.isEmpty() ? m_port.failure() : openFailure;
    if (!why.isEmpty())
        text += u'\n' + why;
    m_view->message(text);
    if (m_framesAcknowledged == 0) {
        m_rawLog = QByteArray();
        return;
    }
    pause();
    m_percent = 0;
    reportProgress();
    m_view->status(QCoreApplication::translate(
        "ReceptionThread", "Журнал событий получен в неполном виде из-за ошибки связи с ПК."));
    handOverLog();
}

void ReceptionThread::endStopped()
{
    m_end = End::Stopped;
    closePort();
    if (!m_timeUp)
        m_rawLog = QByteArray();
}
