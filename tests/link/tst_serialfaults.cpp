// Serial faults end to end: the simulated panel on a pseudo-terminal, the program's real serial
// port on a reception thread of its own, as the window runs it. Noise, a corrupted frame sent
// again, a frame cut short, a line that falls silent, a device that disappears, and "Остановить"
// at random moments: each ends as the protocol says, within its budget of reads, with the port
// closed exactly once and never used after that.

#include "LinkFixtures.h"
#include "PanelOnPty.h"
#include "link/SerialBytePort.h"
#include "sim/DemoLog.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>

using namespace LinkFixtures;

namespace {

// What the reception did with its port, counted from whichever thread.
struct PortUse {
    std::atomic<int> reads{0};
    std::atomic<int> bytes{0};
    std::atomic<int> writes{0};
    std::atomic<int> closes{0};
    std::atomic<int> usesAfterClose{0};
    std::atomic<int> readsAtLastWrite{0};
    std::atomic<int> readsAtHangUp{-1};
    std::atomic<bool> stopSent{false}; // set just before the stop request
    std::atomic<int> readsAfterStop{0};
    std::atomic<int> writesAfterStop{0};
    std::atomic<bool> destroyed{false};
};

// The real serial port, with every call counted.
class CountingPort : public BytePort {
public:
    CountingPort(const QString &device, int readTimeoutMs, PortUse &use)
        : m_port(SerialBytePort::Settings{device, 4800, readTimeoutMs, 10}), m_use(use)
    {
    }
    ~CountingPort() override { m_use.destroyed = true; }

    // Runs on the reception thread after the byte with this number (from 1) has come.
    std::function<void(int)> onByte;

    QString open() override { return m_port.open(); }
    void purge() override { m_port.purge(); }
    std::optional<quint8> readByte() override
    {
        used();
        ++m_use.reads;
        if (m_use.stopSent)
            ++m_use.readsAfterStop;
        const std::optional<quint8> byte = m_port.readByte();
        if (byte) {
            const int n = ++m_use.bytes;
            if (onByte)
                onByte(n);
        }
        return byte;
    }
    // A run of bytes counts as one read, as it is one call that may time out.
    int readBytes(quint8 *buffer, int count) override
    {
        used();
        ++m_use.reads;
        if (m_use.stopSent)
            ++m_use.readsAfterStop;
        const int got = m_port.readBytes(buffer, count);
        for (int i = 0; i < got; ++i) {
            const int n = ++m_use.bytes;
            if (onByte)
                onByte(n);
        }
        return got;
    }
    void writeByte(quint8 byte) override
    {
        used();
        ++m_use.writes;
        if (m_use.stopSent)
            ++m_use.writesAfterStop;
        m_use.readsAtLastWrite = m_use.reads.load();
        m_port.writeByte(byte);
    }
    void close() override
    {
        ++m_use.closes;
        m_port.close();
    }

private:
    void used()
    {
        if (m_use.closes > 0)
            ++m_use.usesAfterClose;
    }

    SerialBytePort m_port;
    PortUse &m_use;
};

// One reception on its own thread, as "Считать журнал" starts it.
struct Reception {
    QStringList log;
    RecordingView view{log};
    PortUse use;
    ReceptionThread::End end = ReceptionThread::End::None;
    int frames = 0;

    void run(const QString &device, int readTimeoutMs, std::function<void(int)> onByte = {})
    {
        auto port = std::make_unique<CountingPort>(device, readTimeoutMs, use);
        port->onByte = std::move(onByte);
        ReceptionThread thread(std::move(port), view, 0);
        thread.start(QThread::TimeCriticalPriority);
        // Far beyond any budget: a reception still running then has hung.
        QVERIFY(thread.wait(180000));
        end = thread.end();
        frames = thread.framesReceived();
    }
};

const QDateTime End(QDate(2024, 3, 5), QTime(18, 0));

} // namespace

class TestSerialFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void faultsThePanelRecoversFrom_data();
    void faultsThePanelRecoversFrom();
    void lineFallsSilent();
    void deviceDisappears();
    void stopAtRandomMoments();

private:
    QString link(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

void TestSerialFaults::initTestCase()
{
#ifndef Q_OS_UNIX
    QSKIP("pseudo-terminals are POSIX only");
#endif
    QVERIFY(m_dir.isValid());
}

void TestSerialFaults::faultsThePanelRecoversFrom_data()
{
    QTest::addColumn<PanelSimulator::Options>("options");
    QTest::addColumn<int>("extraSends"); // at least this many frames sent again

    PanelSimulator::Options base;
    base.pace = true; // byte by byte at 4800 baud, as on the wire
    base.leadInUs = 100'000;

    // Noise holds the sync byte, but never followed by the frame start.
    PanelSimulator::Options noise = base;
    noise.noise = QByteArray("\x00\xFF\x55\x13\x7E\xAA\xFD\x0F", 8);
    noise.noiseBetween = QByteArray("\x7E\x55\x00\x55\xAA", 5);
    QTest::newRow("noise before and between frames") << noise << 0;

    PanelSimulator::Options corruptHeader = base;
    corruptHeader.corruptFrame = 0;
    QTest::newRow("corrupted header, sent again") << corruptHeader << 1;

    PanelSimulator::Options corrupt = base;
    corrupt.corruptFrame = 2;
    QTest::newRow("corrupted event frame, sent again") << corrupt << 1;

    PanelSimulator::Options cut = base;
    cut.cutFrame = 1;
    cut.cutAfter = 70;
    QTest::newRow("frame cut short, sent again") << cut << 1;
}

void TestSerialFaults::faultsThePanelRecoversFrom()
{
    QFETCH(PanelSimulator::Options, options);
    QFETCH(int, extraSends);

    const QByteArray raw = DemoLog::make(21, 35, End);
    const int frames = Frame::countFor(35);
    PanelOnPty panel(link("recovers"), raw, options);
    panel.serve(20000);
    Reception reception;
    reception.run(link("recovers"), 110);
    panel.hangUp();

    QCOMPARE(reception.end, ReceptionThread::End::Success);
    QCOMPARE(reception.frames, frames);
    QCOMPARE(reception.view.received, 35);
    QCOMPARE(reception.view.raw.first(frames * 120), raw.first(frames * 120));
    QVERIFY(reception.log.contains(
        u"message Прием журнала событий успешно завершен. Всего 35 событий."_s));
    QCOMPARE(panel.simulator().framesAcknowledged(), frames);
    QVERIFY2(panel.simulator().sends() >= frames + extraSends,
             qPrintable(QString::number(panel.simulator().sends())));
    if (extraSends == 0)
        QCOMPARE(panel.simulator().sends(), frames);
    QCOMPARE(panel.simulator().badAcknowledgements(), 0);
    // A paced frame is taken in a few reads, not one wake-up per byte.
    QVERIFY2(
        reception.use.reads * 3 < reception.use.bytes,
        qPrintable(u"%1 reads for %2 bytes"_s.arg(reception.use.reads).arg(reception.use.bytes)));
    QCOMPARE(reception.use.closes.load(), 1);
    QCOMPARE(reception.use.usesAfterClose.load(), 0);
    QVERIFY(reception.use.destroyed);
}

void TestSerialFaults::lineFallsSilent()
{
    // The panel stops after frame 2: a partial log of 20 events, after exactly the 500 reads
    // of the search budget (and the read after the last acknowledgement byte).
    const QByteArray raw = DemoLog::make(22, 60, End);
    PanelSimulator::Options options;
    options.leadInUs = 100'000;
    options.silentAfter = 2;
    PanelOnPty panel(link("silent"), raw, options);
    panel.serve(20000);
    Reception reception;
    reception.run(link("silent"), 5);
    panel.hangUp();

    QCOMPARE(reception.end, ReceptionThread::End::Partial);
    QCOMPARE(reception.frames, 3);
    QCOMPARE(reception.use.reads - reception.use.readsAtLastWrite, 1 + 500);
    QCOMPARE(reception.view.received, 20);
    QCOMPARE(reception.view.raw.first(360), raw.first(360));
    QCOMPARE(reception.view.raw.sliced(360), QByteArray(RawLog::Size - 360, '\0'));
    const QStringList ending =
        reception.log.mid(reception.log.indexOf(u"status "_s + NoAnswerStatus));
    QCOMPARE(ending,
             (QStringList{u"status "_s + NoAnswerStatus, u"message "_s + NoAnswerMessage,
                          u"progress 0"_s, u"status "_s + PartialStatus, u"handover 20"_s}));
    QCOMPARE(reception.use.closes.load(), 1);
    QCOMPARE(reception.use.usesAfterClose.load(), 0);
}

void TestSerialFaults::deviceDisappears()
{
    // Two frames come through; the third is cut after 50 bytes, and then the device is gone.
    const QByteArray raw = DemoLog::make(23, 60, End);
    PanelSimulator::Options options;
    options.leadInUs = 100'000;
    options.cutFrame = 2;
    options.cutAfter = 50;
    options.ackTimeoutUs = 600'000'000; // it never sends the frame again
    PanelOnPty panel(link("pulled"), raw, options);
    panel.serve(20000);
    const int lastByte = 2 * (Frame::Size + Frame::AckSize) + 50; // the echoed ack bytes count
    Reception reception;
    reception.run(link("pulled"), 20, [&](int byte) {
        if (byte == lastByte) {
            panel.hangUp();
            reception.use.readsAtHangUp = reception.use.reads.load();
        }
    });

    QCOMPARE(reception.end, ReceptionThread::End::Partial);
    QCOMPARE(reception.frames, 2);
    QCOMPARE(reception.use.bytes.load(), lastByte);
    // The rest of the cut frame, then the search budget: no read waits for ever.
    QCOMPARE(reception.use.reads - reception.use.readsAtHangUp, (Frame::Size - 50) + 500);
    QCOMPARE(reception.view.received, 10);
    QCOMPARE(reception.view.raw.first(240), raw.first(240));
    QVERIFY(reception.log.contains(u"message "_s + NoAnswerMessage));
    QVERIFY(reception.log.contains(u"status "_s + PartialStatus));
    QCOMPARE(reception.use.closes.load(), 1);
    QCOMPARE(reception.use.usesAfterClose.load(), 0);

    // The next "Считать журнал" finds no device, and says which and why.
    Reception again;
    again.run(link("pulled"), 20);
    QCOMPARE(again.end, ReceptionThread::End::NoAnswer);
    QCOMPARE(again.use.reads.load(), 0);
    QVERIFY2(again.log.last().startsWith(u"message "_s + NoAnswerMessage +
                                         u"\nНе удалось открыть порт "_s + link("pulled")),
             qPrintable(again.log.last()));
    QCOMPARE(again.use.closes.load(), 1);
}

void TestSerialFaults::stopAtRandomMoments()
{
    // "Остановить" pressed at moments spread over a whole paced transfer: while the port opens,
    // in the search, inside frames, while acknowledging, between frames. The thread goes away by
    // itself as in the window, and takes the port with it.
    QRandomGenerator random(2024);
    const QByteArray raw = DemoLog::make(24, 30, End);
    for (int round = 0; round < 8; ++round) {
        const int delayMs = round == 0 ? 0 : random.bounded(1400);
        const QString where = u"round %1, stop after %2 ms"_s.arg(round).arg(delayMs);
        const QString device = link("stop") + QString::number(round);
        PanelSimulator::Options options;
        options.pace = true;
        options.leadInUs = 100'000;
        PanelOnPty panel(device, raw, options);
        panel.serve(20000);

        QStringList log;
        RecordingView view(log);
        PortUse use;
        std::atomic<int> end{-1};
        // The thread deletes itself when it ends, possibly before the stop comes.
        QPointer<ReceptionThread> thread =
            new ReceptionThread(std::make_unique<CountingPort>(device, 110, use), view, 0);
        connect(
            thread.data(), &QThread::finished, thread.data(),
            [t = thread.data(), &end] { end = int(t->end()); }, Qt::DirectConnection);
        connect(thread.data(), &QThread::finished, thread.data(), &QObject::deleteLater);
        thread->start(QThread::TimeCriticalPriority);
        QTest::qWait(delayMs);
        use.stopSent = true;
        if (thread)
            thread->requestStop();
        QTRY_VERIFY2_WITH_TIMEOUT(use.destroyed, qPrintable(where), 30000);
        panel.hangUp();

        // The stop may come after the transfer has ended; then it has nothing left to stop.
        QVERIFY2(end == int(ReceptionThread::End::Stopped) ||
                     end == int(ReceptionThread::End::Success),
                 qPrintable(where));
        if (end == int(ReceptionThread::End::Stopped))
            QVERIFY2(view.handOvers == 0, qPrintable(where));
        // The read or the acknowledgement byte under way when the stop came, and nothing more.
        QVERIFY2(use.readsAfterStop <= 1 && use.writesAfterStop <= 1, qPrintable(where));
        QVERIFY2(use.closes == 1 && use.usesAfterClose == 0, qPrintable(where));
    }
}

QTEST_GUILESS_MAIN(TestSerialFaults)
#include "tst_serialfaults.moc"
