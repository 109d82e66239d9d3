// The simulated panel on its own and against the reception, the demonstration log it sends, and
// the pseudo-terminal it serves on.

#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"
#include "decode/Stamp.h"
#include "link/LinkFixtures.h"
#include "sim/DemoLog.h"
#include "sim/PanelSimulator.h"
#include "sim/PtyPanel.h"
#include "sim/SimulatedPanelPort.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

using namespace LinkFixtures;

// Checks the simulated panel at three levels: alone, with the test passing in the time in
// microseconds, so no waiting is needed; against the reception, which reads the log through an
// in-memory port; and through the log it sends, first byte by byte and then as decoded table rows.
// Slots ending in _data fill the rows that the slot of the same name fetches and runs once per
// row. Every slot builds its own log, simulator or directory, so none depends on another having
// run. The last two cover creation of the pseudo-terminal: a link path already taken by a file,
// and a system without such terminals.
class TestSim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void simulatorAgainstReception_data();
    void simulatorAgainstReception();
    void simulatorChecksAcknowledgements();
    void simulatorPacesAtBaud();

    void demoLog_data();
    void demoLog();
    void demoLogIsReproducible();
    void demoLogDecodesInTimeOrder_data();
    void demoLogDecodesInTimeOrder();

    void linkPathThatIsAFileIsLeftAlone();
    void simulateWithoutPseudoTerminals();
};

// A frame carries 120 bytes, the header alone or ten events of 12 bytes, so a clean run sends one
// frame plus one per ten events, rounded up: 300 events give 31 sends and 95 give 11. Each fault
// row adds its repeats to that number.
void TestSim::simulatorAgainstReception_data()
{
    QTest::addColumn<PanelSimulator::Options>("options");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("sends");
    QTest::addColumn<int>("received");

    const int success = int(ReceptionThread::End::Success);
    PanelSimulator::Options clean;
    QTest::newRow("clean, 300 events") << clean << 300 << success << 31 << 300;
    QTest::newRow("clean, 1400 events") << clean << 1400 << success << 141 << 1400;

    PanelSimulator::Options faults;
    // The length is given because the noise starts with a zero byte, at which a plain C string
    // would end. Its last two bytes repeat the sync byte, so the search must still find 0x55 0x7E
    // after a run of 0x55.
    faults.noise = QByteArray("\x00\x55\x13\x7E\x55\x55", 6);
    faults.corruptFrame = 2;
    faults.cutFrame = 5;
    // The cut frame costs two more sends: the reception takes the start of the first repeat
    // as the rest of the cut frame, and so misses that repeat as well.
    QTest::newRow("noise, a bad and a cut frame") << faults << 95 << success << 11 + 3 << 95;

    PanelSimulator::Options headerBad;
    headerBad.corruptFrame = 0;
    QTest::newRow("bad header") << headerBad << 20 << success << 3 + 1 << 20;

    PanelSimulator::Options quiet;
    // With no echo coming back, the read after the last acknowledgement byte could take the first
    // byte of the next frame, so the gap has to outlast it.
    quiet.echo = false;
    quiet.frameGapUs = 200'000; // past the read that follows the last ack byte
    QTest::newRow("no echo") << quiet << 45 << success << 6 << 45;

    PanelSimulator::Options silent;
    // Frames 0 to 3 still go out, which makes 4 sends; the header holds no events, so 3 * 10 = 30
    // are received.
    silent.silentAfter = 3;
    QTest::newRow("silent after frame 3")
        << silent << 95 << int(ReceptionThread::End::Partial) << 4 << 30;
}

void TestSim::simulatorAgainstReception()
{
    QFETCH(PanelSimulator::Options, options);
    QFETCH(int, events);
    QFETCH(int, end);
    QFETCH(int, sends);
    QFETCH(int, received);

    const QByteArray raw = DemoLog::make(11, events, QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
    QStringList log;
    RecordingView view(log);
    SimulatedPanelPort port(raw, options);
    // The port is passed by reference and receive() is called directly instead of start(), so all
    // of it runs on the test's own thread and the simulator can still be questioned afterwards.
    ReceptionThread thread(port, view, 0);
    thread.receive();

    QCOMPARE(int(thread.end()), end);
    QCOMPARE(port.simulator().sends(), sends);
    QCOMPARE(port.simulator().badAcknowledgements(), 0);
    QCOMPARE(view.received, received);
    // Only the frames that arrived are compared. In the silent row that is 4 * 120 = 480 bytes.
    const qsizetype filled = qsizetype(thread.framesReceived()) * 120;
    QCOMPARE(view.raw.first(filled), raw.first(filled));
    QVERIFY(port.isClosed());
}

void TestSim::simulatorChecksAcknowledgements()
{
    PanelSimulator::Options options;
    options.ackTimeoutUs = 1000;
    options.maxSends = 3;
    PanelSimulator sim(rawWithCount(10), options);
    QCOMPARE(sim.framesTotal(), 2);

    // Takes everything due at one moment. The loop tests whether a byte is present, not its value,
    // so a zero byte in the frame does not end it.
    const auto sendFrame = [&sim](qint64 now) {
        QByteArray out;
        while (const std::optional<quint8> b = sim.transmit(now))
            out.append(static_cast<char>(*b));
        return out;
    };
    const QByteArray header = sendFrame(0);
    QCOMPARE(header.size(), Frame::Size);
    QCOMPARE(header.first(2), QByteArray("U~"));

    // An acknowledgement for the wrong frame is refused; the frame goes again at its deadline.
    for (quint8 b : Frame::acknowledgement(1))
        sim.receive(b, 10);
    QCOMPARE(sim.badAcknowledgements(), 1);
    QCOMPARE(sendFrame(10), acknowledgements(2).sliced(6)); // only the echo
    // The deadline is still the first send at 0 plus the 1000 us timeout: neither the refused
    // acknowledgement at 10 nor its echo has moved it.
    QCOMPARE(sim.nextTransmitAt(10), std::optional<qint64>(1000));
    QCOMPARE(sendFrame(1000), header);
    QCOMPARE(sim.sends(), 2);

    // The right one moves on to the next frame, after the echo.
    for (quint8 b : Frame::acknowledgement(0))
        sim.receive(b, 1010);
    const QByteArray next = sendFrame(1010);
    QCOMPARE(next.first(6), acknowledgements(1));
    QCOMPARE(next.sliced(6),
             PanelSimulator::buildFrame(QByteArrayView(rawWithCount(10)).sliced(120, 120)));
    QCOMPARE(sim.framesAcknowledged(), 1);

    // Unanswered, the frame goes three times in all, then the panel gives up.
    QCOMPARE(sendFrame(3000).size(), Frame::Size);
    QCOMPARE(sendFrame(5000).size(), Frame::Size);
    QCOMPARE(sendFrame(7000), QByteArray());
    QVERIFY(sim.finished());
    QVERIFY(!sim.succeeded());
}

void TestSim::simulatorPacesAtBaud()
{
    PanelSimulator::Options options;
    options.pace = true;
    options.baud = 1200; // 10 bits a byte: 8333 us
    options.leadInUs = 500;
    PanelSimulator sim(rawWithCount(0), options);
    QCOMPARE(sim.transmit(0), std::nullopt);
    QCOMPARE(sim.nextTransmitAt(0), std::optional<qint64>(500));
    QCOMPARE(sim.transmit(500), std::optional<quint8>(0x55));
    QCOMPARE(sim.transmit(501), std::nullopt);
    QCOMPARE(sim.nextTransmitAt(501), std::optional<qint64>(500 + 8333));
    QCOMPARE(sim.transmit(500 + 8333), std::optional<quint8>(0x7E));

    // A late poll gets the bytes whose slots have come, and none before its slot: the line keeps
    // its speed however the caller is scheduled.
    const qint64 late = 500 + 4 * 8333 + 100;
    int sent = 0;
    while (sim.transmit(late))
        ++sent;
    QCOMPARE(sent, 3);
    QCOMPARE(sim.nextTransmitAt(late), std::optional<qint64>(500 + 5 * 8333));
}

void TestSim::demoLog_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("300") << 300;
    QTest::newRow("full ring") << 1400;
    QTest::newRow("one") << 1;
    QTest::newRow("none") << 0;
}

void TestSim::demoLog()
{
    QFETCH(int, count);
    const QDateTime end(QDate(2025, 1, 10), QTime(9, 30));
    const QByteArray raw = DemoLog::make(3, count, end);
    QCOMPARE(raw.size(), RawLog::Size);
    const auto at = [&raw](int i) { return static_cast<quint8>(raw.at(i)); };
    // The count is stored high byte first, but the index of the newest slot low byte first. That
    // index counts from 0, and w is the same position counted from 1.
    QCOMPARE(at(0) * 256 + at(1), count);
    // An empty log has no newest slot, so no w could pass the range check below.
    if (count == 0)
        return;
    const int w = at(2) + at(3) * 256 + 1;
    QVERIFY(w >= 1 && w <= count);
    if (count >= 300)
        QVERIFY2(w > count / 4 && w < count, "the ring has wrapped in the middle");

    const auto bcd = [](quint8 b) { return (b >> 4) * 10 + (b & 0x0F); };
    // Events follow the 120-byte header, 12 bytes each, so slot 10 starts at 240. The year is a
    // plain binary number added to 2000, while the other fields are BCD: 0x59 reads as 59.
    const auto stampOf = [&](int slot) {
        const int o = 120 + 12 * slot;
        return QDateTime(QDate(2000 + at(o + 7), bcd(at(o + 6)), bcd(at(o + 5))),
                         QTime(bcd(at(o + 4)), bcd(at(o + 3)), bcd(at(o + 2))));
    };
    QSet<int> codes;
    QSet<int> categories;
    QSet<int> sources;
    QDateTime previous;
    for (int row = 1; row <= count; ++row) {
        // Row 1 is slot w % count, the oldest, and the last row is slot w - 1, the newest. With
        // count 300 and w 100, rows 1 to 200 are slots 100 to 299, and rows 201 to 300 are slots 0
        // to 99.
        const int slot = (w + row - 1) % count;
        const int o = 120 + 12 * slot;
        const QDateTime stamp = stampOf(slot);
        QVERIFY2(stamp.isValid(), "BCD fields form a date and a time");
        QVERIFY2(!previous.isValid() || previous < stamp,
                 "in time order from the slot after the newest");
        previous = stamp;
        const int code = at(o);
        QVERIFY(code <= 20);
        codes.insert(code);
        if (code == 18) {
            // The decoder's renumbering must land on the confirmed alarm's row.
            int n = at(o + 9) * 256 + at(o + 8) + 1 + count - w;
            if (n > 1400)
                n -= 1400;
            QVERIFY(n >= 1 && n < row);
            const int target = (w + n - 1) % count;
            QVERIFY(at(120 + 12 * target) == 13 || at(120 + 12 * target) == 14);
            QVERIFY(stampOf(target) < stamp);
        } else {
            // Gathered only for other codes, because in code 18 these bytes are part of the slot
            // number. Sources above 2 count as 2, so the final set asks for 0, 1 and something
            // higher.
            categories.insert(at(o + 9) >> 4);
            sources.insert(std::min<int>(at(o + 1), 2));
        }
    }
    QCOMPARE(previous.date(), end.date());
    QVERIFY(previous <= end);
    // The spread of codes, categories and days is asked only of large logs; a single event could
    // not show it.
    if (count >= 300) {
        QVERIFY(stampOf(w % count) >= end.addDays(-60));
        for (int code : {0, 1, 2, 3, 4, 7, 8, 11, 12, 13, 14, 15, 16, 18, 19, 20})
            QVERIFY2(codes.contains(code), qPrintable(u"code %1"_s.arg(code)));
        for (int category : {0, 1, 3, 4, 5, 7, 8, 9, 10})
            QVERIFY2(categories.contains(category), qPrintable(u"category %1"_s.arg(category)));
        QCOMPARE(sources, (QSet<int>{0, 1, 2}));
    }
}

void TestSim::demoLogIsReproducible()
{
    const QDateTime end(QDate(2024, 12, 31), QTime(23, 59, 59));
    // Two separate calls must agree, so neither the clock nor anything left over from an earlier
    // call may influence the log.
    QCOMPARE(DemoLog::make(5, 200, end), DemoLog::make(5, 200, end));
    QVERIFY(DemoLog::make(5, 200, end) != DemoLog::make(6, 200, end));
}

void TestSim::demoLogDecodesInTimeOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("300") << 300;
    QTest::newRow("full ring") << 1400;
}

void TestSim::demoLogDecodesInTimeOrder()
{
    QFETCH(int, count);
    const QByteArray raw = DemoLog::make(21, count, QDateTime(QDate(2025, 1, 10), QTime(9, 30)));
    EventTable table;
    const DecodeOutcome outcome = DecodeRawLog(table, raw);
    QVERIFY(outcome.complete);
    // Row 0 is not an event: events fill rows 1 to count, oldest first, so the last row carries
    // the end date.
    QCOMPARE(table.rowCount(), count + 1);
    QCOMPARE(table.cell(1, count), u"10.01.25"_s);
    QSet<QString> seen;
    int confirmations = 0;
    for (int row = 1; row <= count; ++row) {
        if (row > 1)
            QVERIFY(!StampNotAfter(table.eventLine(row), table.eventLine(row - 1)));
        seen.insert(table.cell(3, row));
        seen.insert(table.cell(4, row));
        // Three letters are enough to recognise the device names looked for below, whatever number
        // or text follows them.
        seen.insert(table.cell(6, row).left(3));
        if (table.cell(3, row) == u"Принял по коду"_s) {
            ++confirmations;
            // For a confirmation this column holds the row of the alarm it answers. toInt() gives
            // 0 for text that is not a number, which the lower bound then rejects.
            const int n = table.cell(6, row).toInt();
            QVERIFY2(n >= 1 && n < row, qPrintable(table.cell(6, row)));
            QVERIFY2(table.cell(3, n) == u"Тревога "_s || table.cell(3, n) == u"ПОЖАР "_s,
                     qPrintable(table.cell(3, n)));
        }
    }
    // At least 6 confirmations in 300 events and 28 in 1400, so the checks inside the loop cannot
    // pass merely by never running.
    QVERIFY(confirmations >= count / 50);
    for (const QString &text :
         {u"Взят "_s, u"Снят "_s, u"Восстановление"_s, u"Неисправность"_s, u"система"_s,
          u":ИСКЛЮЧЕН"_s, u":ВКЛ.ОБСЛ"_s, u"РПД"_s, u"РПУ"_s, u"пул"_s, u"Включение питания:"_s})
        QVERIFY2(seen.contains(text), qPrintable(text));
}

void TestSim::linkPathThatIsAFileIsLeftAlone()
{
#ifndef Q_OS_UNIX
    QSKIP("pseudo-terminals are POSIX only");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"not-a-link"_s);
    QVERIFY(writeFile(path, "keep"));
    QString error;
    // Creation must fail without replacing what stands at the path, and the error must name that
    // path. The file is read back to show its content survived.
    QVERIFY(!PtyPanel::create(path, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QCOMPARE(readFile(path), QByteArray("keep"));
}

// Windows: the command says at once where it runs and what to use instead, and creates nothing.
void TestSim::simulateWithoutPseudoTerminals()
{
    if (PtyPanel::available())
        QSKIP("this system has pseudo-terminals; tst_link_pty runs the command");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess cli;
    // The link name is relative, so anything the command created would appear in this directory,
    // where the final check looks for it.
    cli.setWorkingDirectory(dir.path());
    cli.start(QStringLiteral(SOBYTEX_CLI), {u"simulate"_s, u"--link"_s, u"panel"_s, u"--pace"_s});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 1);
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY2(err.contains(u"есть только в Linux"_s) && err.contains(u"--port sim"_s),
             qPrintable(err));
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestSim)
#include "tst_sim.moc"
