#pragma once

#include "decode/RawLog.h"
#include "link/BytePort.h"
#include "link/ReceptionThread.h"
#include "link/ReceptionView.h"
#include "sim/PanelSimulator.h"

#include <QStringList>
#include <QTest>

#include <deque>
#include <functional>

using namespace Qt::StringLiterals;

// What the reception tests (and the window's) share: a scripted port, a view that records, raw
// log fixtures.
namespace LinkFixtures {

inline const QString Receiving = u"Выполняется процесс передачи журнала в ПК. Ждите..."_s;
inline const QString NoAnswerStatus = u"Передача журнала прервана. Нет ответа от Р-470."_s;
inline const QString NoAnswerMessage = u"Нет передачи от Ровен-470 ЛК."_s;
inline const QString PartialStatus =
    u"Журнал событий получен в неполном виде из-за ошибки связи с ПК."_s;

// A port that plays a script of reads (a byte or silence; silence once the script is over) and
// records what the reception does with it in a log shared with the view.
class ScriptPort : public BytePort {
public:
    explicit ScriptPort(QStringList &log) : m_log(log) {}

    std::deque<std::optional<quint8>> script;
    QString openFailure;
    std::function<void(int)> onRead; // before read number n (from 1) returns
    QByteArray written;
    int reads = 0;
    int closes = 0;
    int readsAfterClose = 0;

    void silence(int count) { script.insert(script.end(), size_t(count), std::nullopt); }
    void bytes(QByteArrayView data)
    {
        for (char c : data)
            script.push_back(static_cast<quint8>(c));
    }
    // A frame followed by the six reads the acknowledgement makes (silent: no echo).
    void frame(QByteArrayView payload)
    {
        bytes(PanelSimulator::buildFrame(payload));
        silence(Frame::AckSize);
    }
    void frames(const QByteArray &raw, int count)
    {
        for (int k = 0; k < count; ++k)
            frame(QByteArrayView(raw).sliced(qsizetype(k) * 120, 120));
    }

    QString open() override
    {
        m_log.append(u"open"_s);
        return openFailure;
    }
    void purge() override { m_log.append(u"purge"_s); }
    std::optional<quint8> readByte() override
    {
        if (closes > 0)
            ++readsAfterClose;
        ++reads;
        if (onRead)
            onRead(reads);
        if (script.empty())
            return std::nullopt;
        const std::optional<quint8> b = script.front();
        script.pop_front();
        return b;
    }
    void writeByte(quint8 byte) override { written.append(static_cast<char>(byte)); }
    void close() override
    {
        ++closes;
        m_log.append(u"close"_s);
    }

private:
    QStringList &m_log;
};

// A view that records the reception's events in the log it shares with the port.
class RecordingView : public ReceptionView {
public:
    explicit RecordingView(QStringList &log) : m_log(log) {}

    QList<int> percents;
    QByteArray raw;
    int received = -1;
    int handOvers = 0;
    std::function<void()> onMessage;

    QList<std::pair<int, int>> frames; // received, expected

    void started() override { m_log.append(u"started"_s); }
    void progress(int percent, int framesReceived, int framesExpected) override
    {
        percents.append(percent);
        frames.append({framesReceived, framesExpected});
        m_log.append(u"progress %1"_s.arg(percent));
    }
    void status(const QString &text) override { m_log.append(u"status "_s + text); }
    void ended(ReceptionEnd end) override { m_log.append(u"ended %1"_s.arg(int(end))); }
    void portReleased() override { m_log.append(u"released"_s); }
    void message(const QString &text) override
    {
        m_log.append(u"message "_s + text);
        if (onMessage)
            onMessage();
    }
    void logReceived(const QByteArray &rawLog, int receivedRecords) override
    {
        ++handOvers;
        raw = rawLog;
        received = receivedRecords;
        m_log.append(u"handover %1"_s.arg(receivedRecords));
    }

private:
    QStringList &m_log;
};

// A raw log announcing n events, every other byte numbered so misplaced payloads show.
inline QByteArray rawWithCount(int n)
{
    QByteArray raw(RawLog::Size, '\0');
    for (int i = 2; i < raw.size(); ++i)
        raw[i] = static_cast<char>((i * 31 + 7) & 0xFF);
    raw[0] = static_cast<char>(n >> 8);
    raw[1] = static_cast<char>(n & 0xFF);
    return raw;
}

inline QByteArray acknowledgements(int count)
{
    QByteArray out;
    for (int k = 0; k < count; ++k) {
        for (quint8 b : Frame::acknowledgement(k))
            out.append(static_cast<char>(b));
    }
    return out;
}

// Every transfer: the port is closed exactly once, and never read after that.
inline void checkPortUse(const ScriptPort &port)
{
    QCOMPARE(port.closes, 1);
    QCOMPARE(port.readsAfterClose, 0);
}

} // namespace LinkFixtures
