// The reception protocol fed any byte stream through a scripted port, then the decoder with what
// it hands over. The input: two bytes (little-endian) naming the read at which "Остановить" is
// pressed (0: never), then the line. On the line 0xFF is an escape: FF 00 is the byte 0xFF,
// FF n (n > 0) is n reads that bring nothing. After the input the line is silent.

#include "FuzzSupport.h"

#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"
#include "link/BytePort.h"
#include "link/ReceptionView.h"
#include "link/comunit.h"

namespace {

constexpr quint8 Escape = 0xFF;

class ScriptedLine : public BytePort {
public:
    ScriptedLine(QByteArrayView script, int stopAt) : m_script(script), m_stopAt(stopAt) {}

    TComThread *thread = nullptr;
    int closes = 0;

    void purge() override {}
    std::optional<quint8> readByte() override
    {
        Fuzz::check(closes == 0, "a read after the port was closed");
        if (++m_reads == m_stopAt)
            thread->requestStop();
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
    void writeByte(quint8) override
    {
        Fuzz::check(closes == 0, "a write after the port was closed");
    }
    void close() override { ++closes; }

private:
    QByteArrayView m_script;
    qsizetype m_pos = 0;
    int m_silent = 0;
    int m_reads = 0;
    const int m_stopAt;
};

class CheckingView : public ReceptionView {
public:
    TComThread *thread = nullptr;
    int handOvers = 0;
    EventTable table;

    void updateProgress(int percent) override
    {
        alive();
        Fuzz::check(percent >= 0 && percent <= 100, "progress outside 0..100");
    }
    void showReceiving() override { alive(); }
    void showIdleButtons() override { alive(); }
    void enableSelectors() override { alive(); }
    void restoreCursor() override { alive(); }
    void showStatus(const QString &text) override
    {
        alive();
        Fuzz::check(!text.isEmpty(), "an empty status");
    }
    void showMessage(const QString &text) override
    {
        alive();
        Fuzz::check(!text.isEmpty(), "an empty message");
    }
    void handOverLog(const QByteArray &rawLog, int receivedRecords) override
    {
        alive();
        ++handOvers;
        Fuzz::check(rawLog.size() == RawLog::Size, "a raw log of the wrong size");
        Fuzz::check(receivedRecords >= 0 && receivedRecords <= RawLog::MaxEvents,
                    "more records than the ring holds");
        DecodeRawLog(table, rawLog, receivedRecords);
    }

private:
    // After "Остановить" the reception touches the window no more.
    void alive() { Fuzz::check(!thread->stopRequested(), "the view used after a stop"); }
};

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
    ScriptedLine port(line, stopAt);
    CheckingView view;
    {
        TComThread thread(port, view, 0);
        port.thread = &thread;
        view.thread = &thread;
        thread.Execute();

        Fuzz::check(port.closes == 1, "the port closed other than once");
        switch (thread.end()) {
        case TComThread::End::Success:
        case TComThread::End::Partial:
            Fuzz::check(view.handOvers == 1, "a received log not handed over once");
            Fuzz::check(thread.framesReceived() >= 1, "a hand-over without a frame");
            break;
        case TComThread::End::NoAnswer:
            Fuzz::check(thread.framesReceived() == 0, "no answer after a good frame");
            [[fallthrough]];
        case TComThread::End::Stopped:
            Fuzz::check(view.handOvers == 0, "a log handed over without a good end");
            break;
        case TComThread::End::None:
            Fuzz::fail("the reception did not end");
        }
        Fuzz::check(thread.framesReceived() <= RawLog::MaxPayloads, "more frames than fit");
    }
    Fuzz::check(port.closes == 1, "the port closed again by the thread's end");
    return 0;
}
