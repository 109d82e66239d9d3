// The reception protocol fed any byte stream through a scripted port, then the decoder with what
// it hands over. The input: two bytes (little-endian) naming the read at which "Остановить" is
// pressed (0: never), then the line. On the line 0xFF is an escape: FF 00 is the byte 0xFF,
// FF n (n > 0) is n reads that bring nothing. After the input the line is silent.
// Without a stop the line is played twice, a byte a read and then in runs of bytes a read: the
// reception must end the same, with the same acknowledgements and the same log.

#include "FuzzSupport.h"

#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"
#include "link/BytePort.h"
#include "link/ReceptionThread.h"
#include "link/ReceptionView.h"

#include <algorithm>

namespace {

constexpr quint8 Escape = 0xFF;

class ScriptedLine : public BytePort {
public:
    // runLimit 0: a byte a read; otherwise runs of up to runLimit bytes a read.
    ScriptedLine(QByteArrayView script, int stopAt, int runLimit = 0)
        : m_script(script), m_stopAt(stopAt), m_runLimit(runLimit)
    {
    }

    ReceptionThread *thread = nullptr;
    int closes = 0;
    QByteArray written;

    void purge() override {}
    std::optional<quint8> readByte() override
    {
        startRead();
        return next();
    }
    int readBytes(quint8 *buffer, int count) override
    {
        if (m_runLimit == 0)
            return BytePort::readBytes(buffer, count);
        startRead();
        if (m_silent > 0) {
            --m_silent;
            return 0;
        }
        int got = 0;
        // A run ends where the line falls silent; the silence is the next read's.
        while (got < std::min(count, m_runLimit) && m_pos < m_script.size() &&
               !(got > 0 && silenceNext())) {
            const std::optional<quint8> byte = next();
            if (!byte)
                break;
            buffer[got++] = *byte;
        }
        return got;
    }
    void writeByte(quint8 byte) override
    {
        Fuzz::check(closes == 0, "a write after the port was closed");
        written.append(static_cast<char>(byte));
    }
    void close() override { ++closes; }

private:
    void startRead()
    {
        Fuzz::check(closes == 0, "a read after the port was closed");
        if (++m_reads == m_stopAt)
            thread->requestStop();
    }
    bool silenceNext() const
    {
        return static_cast<quint8>(m_script[m_pos]) == Escape &&
               (m_pos + 1 >= m_script.size() || m_script[m_pos + 1] != 0);
    }
    // The byte of one read, or nothing.
    std::optional<quint8> next()
    {
        if (m_silent > 0) {
            --m_silent;
            return std::nullopt;
        }
        if (m_pos >= m_script.size())
            return std::nullopt;
        const auto byte = static_cast<quint8>(m_script[m_pos++]);
        if (byte != Escape)
            return byte;
        if (m_pos >= m_script.size())
            return std::nullopt;
        const auto count = static_cast<quint8>(m_script[m_pos++]);
        if (count == 0)
            return Escape;
        m_silent = count - 1;
        return std::nullopt;
    }

    QByteArrayView m_script;
    qsizetype m_pos = 0;
    int m_silent = 0;
    int m_reads = 0;
    const int m_stopAt;
    const int m_runLimit;
};

class CheckingView : public ReceptionView {
public:
    ReceptionThread *thread = nullptr;
    int handOvers = 0;
    EventTable table;
    QByteArray raw;

    void progress(int percent, int, int) override
    {
        alive();
        Fuzz::check(percent >= 0 && percent <= 100, "progress outside 0..100");
    }
    void started() override { alive(); }
    void ended(ReceptionEnd end) override
    {
        alive();
        Fuzz::check(end == ReceptionEnd::Success || end == ReceptionEnd::Partial ||
                        end == ReceptionEnd::NoAnswer,
                    "an end reported that is not one");
    }
    void portReleased() override { alive(); }
    void status(const QString &text) override
    {
        alive();
        Fuzz::check(!text.isEmpty(), "an empty status");
    }
    void message(const QString &text) override
    {
        alive();
        Fuzz::check(!text.isEmpty(), "an empty message");
    }
    void logReceived(const QByteArray &rawLog, int receivedRecords) override
    {
        alive();
        ++handOvers;
        Fuzz::check(rawLog.size() == RawLog::Size, "a raw log of the wrong size");
        Fuzz::check(receivedRecords >= 0 && receivedRecords <= RawLog::MaxEvents,
                    "more records than the ring holds");
        raw = rawLog;
        DecodeRawLog(table, rawLog, receivedRecords);
    }

private:
    // After "Остановить" the reception touches the window no more.
    void alive() { Fuzz::check(!thread->stopRequested(), "the view used after a stop"); }
};

// One reception over the line; what it ended with.
struct Outcome {
    ReceptionThread::End end = ReceptionThread::End::None;
    int frames = 0;
    QByteArray written;
    QByteArray raw;
};

Outcome receive(QByteArrayView line, int stopAt, int runLimit)
{
    ScriptedLine port(line, stopAt, runLimit);
    CheckingView view;
    Outcome outcome;
    {
        ReceptionThread thread(port, view, 0);
        port.thread = &thread;
        view.thread = &thread;
        thread.receive();

        Fuzz::check(port.closes == 1, "the port closed other than once");
        switch (thread.end()) {
        case ReceptionThread::End::Success:
        case ReceptionThread::End::Partial:
            Fuzz::check(view.handOvers == 1, "a received log not handed over once");
            Fuzz::check(thread.framesReceived() >= 1, "a hand-over without a frame");
            break;
        case ReceptionThread::End::NoAnswer:
            Fuzz::check(thread.framesReceived() == 0, "no answer after a good frame");
            [[fallthrough]];
        case ReceptionThread::End::Stopped:
            Fuzz::check(view.handOvers == 0, "a log handed over without a good end");
            break;
        case ReceptionThread::End::None:
            Fuzz::fail("the reception did not end");
        }
        Fuzz::check(thread.framesReceived() <= RawLog::MaxPayloads, "more frames than fit");
        outcome.end = thread.end();
        outcome.frames = thread.framesReceived();
    }
    Fuzz::check(port.closes == 1, "the port closed again by the thread's end");
    outcome.written = port.written;
    outcome.raw = view.raw;
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = Fuzz::bytes(data, size);
    int stopAt = 0;
    QByteArrayView line = input;
    if (input.size() >= 2) {
        stopAt = static_cast<unsigned char>(input[0]) | static_cast<unsigned char>(input[1]) << 8;
        line = input.sliced(2);
    }
    const Outcome byByte = receive(line, stopAt, 0);
    if (stopAt == 0) {
        // Runs of 1 to 64 bytes, as a serial port might hand them over.
        const Outcome inRuns = receive(line, 0, static_cast<int>(line.size() % 64) + 1);
        Fuzz::check(inRuns.end == byByte.end, "runs of bytes ended otherwise than single bytes");
        Fuzz::check(inRuns.frames == byByte.frames, "runs of bytes took other frames");
        Fuzz::check(inRuns.written == byByte.written, "runs of bytes acknowledged otherwise");
        Fuzz::check(inRuns.raw == byByte.raw, "runs of bytes handed over another log");
    }
    return 0;
}
