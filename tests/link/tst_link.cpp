/*
 * Tests the reception of a panel's event log and the naming and listing of serial ports. Where the
 * port is scripted, a deque supplies one byte or one silence for each read, so budgets and stops
 * are tested by counting reads and not by waiting. The test queues frames, runs the reception, and
 * then compares the acknowledgements written to the port with what the view was told. Port and
 * view append to the same string list, which makes the order of events between them checkable. The
 * port tests feed fixed system lists and a map file to the naming functions and compare the
 * resulting entries.
 */
#include "LinkFixtures.h"
#include "link/PortNames.h"
#include "link/SerialBytePort.h"
#ifdef Q_OS_WIN
#include "link/WindowsError.h"
#endif
#include "sim/DemoLog.h"
#include "sim/PortFactory.h"
#include "sim/SimulatedPanelPort.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <limits>

using namespace LinkFixtures;

namespace {

// A second, independent way to compute the checksum, one bit at a time, against which the table
// version is compared. It starts from 0 and takes the low bit first, so an empty input gives 0.
quint8 crcBitwise(QByteArrayView data)
{
    quint8 crc = 0;
    for (char c : data) {
        crc ^= static_cast<quint8>(c);
        // A low bit of 1 is shifted out and folded back in with 0x8C; a 0 is only shifted out. The
        // byte 0x01 goes through 8C, 46, 23, 9D, C2, 61, BC and ends as 5E, the value expected of
        // table[1].
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<quint8>(crc & 1 ? (crc >> 1) ^ 0x8C : crc >> 1);
    }
    return crc;
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared here. A slot whose name ends in
// _data is not a test itself: it fills the rows for the slot of the same name, which then runs
// once for each row.
class TestLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void crc8();
    void transfer_data();
    void transfer();
    void budgets_data();
    void budgets();
    void progressWithThreeFrames();
    void stop_data();
    void stop();
    void stopDuringEndPathReachesNothing();
    void timeLimitEndsALineOfBadFrames();
    void portThatCannotOpen();
    void openFailureText_data();
    void openFailureText();
    void runsOnItsOwnThread();

    void comDevices();
    void parseComName_data();
    void parseComName();
    void portList();
    void windowsPortList();
};

// Checks the table, the checksum over an index range, and the acknowledgement bytes built for
// given frame numbers.
void TestLink::crc8()
{
    const std::array<quint8, 256> &table = Frame::crc8Table();
    QCOMPARE(table[0], quint8(0x00));
    QCOMPARE(table[1], quint8(0x5E));
    QCOMPARE(table[2], quint8(0xBC));
    QCOMPARE(table[3], quint8(0xE2));
    // From a start value of 0, the checksum of the single byte i is the table entry i itself, so
    // one-byte inputs cover the whole table.
    for (int i = 0; i < 256; ++i)
        QCOMPARE(table[size_t(i)], crcBitwise(QByteArray(1, static_cast<char>(i))));

    const QByteArray digits("123456789");
    // Indices 0 to 8 take in all nine digits, and 0xA1 is the published check value for this CRC
    // over "123456789".
    QCOMPARE(Frame::crc8(reinterpret_cast<const quint8 *>(digits.constData()), 0, 8), quint8(0xA1));
    // first and last are both included
    QCOMPARE(Frame::crc8(reinterpret_cast<const quint8 *>(digits.constData()), 2, 4),
             crcBitwise("345"));

    // Frames are numbered from 0. The fourth byte carries the number, and the last byte changes
    // with it: 3d for frame 0, f9 for frame 1.
    QCOMPARE(acknowledgements(2), QByteArray::fromHex("aafd0f00003d"
                                                      "aafd0f0100f9"));
    QCOMPARE(Frame::acknowledgement(256)[3], quint8(0)); // low 8 bits of k
}

// The first frame holds the event count, and each frame after it holds ten events, the last
// perhaps fewer. So 10 events need 1 + 1 = 2 frames, 11 need 1 + 2 = 3, and 1400 need 141.
void TestLink::transfer_data()
{
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("framesSent");
    QTest::addColumn<int>("framesTaken");
    QTest::addColumn<int>("received");

    QTest::newRow("N = 0: header only") << 0 << 1 << 1 << 0;
    QTest::newRow("N = 10") << 10 << 2 << 2 << 10;
    QTest::newRow("N = 11") << 11 << 3 << 3 << 11;
    QTest::newRow("N = 1400: full ring") << 1400 << 141 << 141 << 1400;
    // More than the ring: the reception ends once the raw log is full.
    QTest::newRow("N = 1401") << 1401 << 142 << 141 << 1400;
    // The largest count two bytes can announce. It would take 6555 frames, but 150 in the script
    // are enough to run past the 141 that fit.
    QTest::newRow("N = 65535") << 65535 << 150 << 141 << 1400;
}

// Runs a whole clean transfer and checks the acknowledgements, the log handed over, the closing
// texts and the use of the port.
void TestLink::transfer()
{
    QFETCH(int, events);
    QFETCH(int, framesSent);
    QFETCH(int, framesTaken);
    QFETCH(int, received);

    QStringList log;
    ScriptPort port(log);
    RecordingView view(log);
    const QByteArray raw = rawWithCount(events);
    // The script is cut into slices of 120 bytes, and the raw log alone has too few for the rows
    // that send 142 or 150 frames.
    const QByteArray padded = raw + QByteArray(150 * 120, '\x5A'); // frames past the raw log
    port.frames(padded, framesSent);

    // The log, port and view are declared before the thread because it works through references to
    // them, and locals are destroyed in reverse order.
    ReceptionThread thread(port, view, 0);
    thread.receive();

    QCOMPARE(thread.end(), ReceptionThread::End::Success);
    QCOMPARE(thread.framesReceived(), framesTaken);
    QCOMPARE(port.written, acknowledgements(framesTaken));
    QCOMPARE(view.handOvers, 1);
    QCOMPARE(view.received, received);
    QCOMPARE(view.raw.size(), RawLog::Size);
    // The view gets a log of full size whatever the count: with 10 events the first 240 bytes come
    // from the frames and the rest must be zero.
    const qsizetype filled = qsizetype(framesTaken) * 120;
    QCOMPARE(view.raw.first(filled), raw.first(filled));
    QCOMPARE(view.raw.sliced(filled), QByteArray(RawLog::Size - filled, '\0'));
    // The texts give the count the panel announced, while the hand-over gives the events that
    // fitted: for 1401 announced, the view receives 1400.
    QVERIFY(log.contains(
        u"status Прием журнала событий успешно завершен. Количество событий %1."_s.arg(events)));
    QVERIFY(log.contains(
        u"message Прием журнала событий успешно завершен. Всего %1 событий."_s.arg(events)));
    // A failed QCOMPARE returns only from the function it stands in, here the helper, so this
    // check comes last, with nothing after it to run on.
    checkPortUse(port);
}

// Each row places the sync byte just inside or just outside the budget. The limit itself is
// already too late: after 798 silent reads the byte comes on read 799 and is taken, after 799 it
// comes on read 800 and the reception gives up.
void TestLink::budgets_data()
{
    QTest::addColumn<QByteArray>("before"); // stray bytes first
    QTest::addColumn<bool>("badFrameFirst");
    QTest::addColumn<int>("silentReads");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("reads"); // reads made in all; 0: not checked

    const int success = int(ReceptionThread::End::Success);
    const int none = int(ReceptionThread::End::NoAnswer);
    // Every read of the search counts: the sync byte must come within 800 of them.
    QTest::newRow("sync byte on read 799") << QByteArray() << false << 798 << success << 0;
    QTest::newRow("sync byte on read 800") << QByteArray() << false << 799 << none << 800;
    QTest::newRow("silence") << QByteArray() << false << 900 << none << 800;
    // "U" then not "~": the "U" counts, the byte after it does not, and the count goes on.
    QTest::newRow("U X, then in budget") << QByteArray("UX") << false << 797 << success << 0;
    // Counted reads are the "U", 798 silences and the next "U", 800 in all; the uncounted "X"
    // makes it 801 reads on the port.
    QTest::newRow("U X, then one too many") << QByteArray("UX") << false << 798 << none << 801;
    // Five stray bytes and 793 silences use up 798 reads, so the sync byte again comes on the
    // 799th. A "~" without a "U" before it counts like any other byte.
    QTest::newRow("stray bytes") << QByteArray("\x01\x7E\xAA~~") << false << 793 << success << 0;
    // A bad frame is not acknowledged and gives the search a fresh budget of 500.
    QTest::newRow("bad frame, sync on read 499") << QByteArray() << true << 498 << success << 0;
    // The bad frame is read in full first, hence Frame::Size reads on top of the 500 of the fresh
    // budget.
    QTest::newRow("bad frame, sync on read 500")
        << QByteArray() << true << 499 << none << Frame::Size + 500;
}

// An event count of 0 makes the header frame the whole transfer, so the outcome depends only on
// whether its sync byte is found in time.
void TestLink::budgets()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, badFrameFirst);
    QFETCH(int, silentReads);
    QFETCH(int, end);
    QFETCH(int, reads);

    QStringList log;
    ScriptPort port(log);
    RecordingView view(log);
    const QByteArray raw = rawWithCount(0);
    port.bytes(before);
    if (badFrameFirst) {
        QByteArray bad = PanelSimulator::buildFrame(QByteArrayView(raw).first(120));
        // One flipped bit well past the sync bytes leaves the frame's start and length intact, so
        // it is read to its end and only then rejected. No silent reads follow it in the script,
        // since no acknowledgement is made.
        bad[50] = static_cast<char>(bad.at(50) ^ 1);
        port.bytes(bad);
    }
    port.silence(silentReads);
    port.frame(QByteArrayView(raw).first(120));

    ReceptionThread thread(port, view, 0);
    thread.receive();

    QCOMPARE(int(thread.end()), end);
    QCOMPARE(port.written,
             end == int(ReceptionThread::End::Success) ? acknowledgements(1) : QByteArray());
    if (reads > 0)
        QCOMPARE(port.reads, reads);
    checkPortUse(port);
}

// Twenty events make three frames, and the percentage is rounded down: 100 / 3 gives 33, 200 / 3
// gives 66.
void TestLink::progressWithThreeFrames()
{
    QStringList log;
    ScriptPort port(log);
    RecordingView view(log);
    port.frames(rawWithCount(20), 3);
    ReceptionThread thread(port, view, 0);
    thread.receive();
    // The closing 0 puts the percentage back after the end, while the frame counts reported with
    // it stay at 3 of 3.
    QCOMPARE(view.percents, (QList<int>{0, 33, 66, 100, 0}));
    // Frames received of those expected, once the first frame has told the log's size.
    using Frames = QList<std::pair<int, int>>;
    QCOMPARE(view.frames, (Frames{{0, 0}, {1, 3}, {2, 3}, {3, 3}, {3, 3}}));
}

// The rows give the number of the read during which the stop is requested, and the bytes that may
// have been written by then.
void TestLink::stop_data()
{
    QTest::addColumn<int>("stopAtRead");
    QTest::addColumn<QByteArray>("written");

    // The script starts with ten silent reads, then the header frame and its ack.
    const int header = 10 + Frame::Size;
    const int frame1 = header + Frame::AckSize;
    QTest::newRow("in the sync search") << 5 << QByteArray();
    QTest::newRow("while the header arrives") << 80 << QByteArray();
    // The acknowledgement reads once after each byte it writes, so a stop during its third read
    // leaves exactly three bytes sent.
    QTest::newRow("after the third ack byte") << header + 3 << acknowledgements(1).first(3);
    QTest::newRow("in the middle of frame 1") << frame1 + 60 << acknowledgements(1);
    // The frame's last byte is delivered, yet the frame is not acknowledged: only the header's
    // acknowledgement has been written.
    QTest::newRow("on the last byte of frame 1") << frame1 + Frame::Size << acknowledgements(1);
}

// Requests the stop from inside a read, which fixes the moment exactly without a second thread.
void TestLink::stop()
{
    QFETCH(int, stopAtRead);
    QFETCH(QByteArray, written);

    QStringList log;
    ScriptPort port(log);
    RecordingView view(log);
    port.silence(10);
    port.frames(rawWithCount(30), 4);
    ReceptionThread thread(port, view, 0);
    qsizetype logged = 0;
    port.onRead = [&](int n) {
        if (n == stopAtRead) {
            thread.requestStop();
            // Remembers how long the shared log was at the stop, so that whatever comes after it
            // can be compared on its own.
            logged = log.size();
        }
    };
    thread.receive();

    QCOMPARE(thread.end(), ReceptionThread::End::Stopped);
    // The read in progress is the last one; no other may begin after the stop.
    QCOMPARE(port.reads, stopAtRead);
    QCOMPARE(port.written, written);
    // Nothing reaches the view after the stop; the port is closed all the same.
    QCOMPARE(log.sliced(logged), QStringList{u"close"_s});
    QCOMPARE(view.handOvers, 0);
    checkPortUse(port);
}

// The final message comes after the port is closed and before the log is handed over. A stop
// requested while the message is being shown must therefore still prevent the hand-over and turn
// the end into Stopped, although all frames had arrived.
void TestLink::stopDuringEndPathReachesNothing()
{
    QStringList log;
    ScriptPort port(log);
    RecordingView view(log);
    port.frames(rawWithCount(5), 2);
    ReceptionThread thread(port, view, 0);
    view.onMessage = [&] { thread.requestStop(); };
    thread.receive();

    QVERIFY(log.last().startsWith(u"message "_s));
    QCOMPARE(view.handOvers, 0);
    QCOMPARE(thread.end(), ReceptionThread::End::Stopped);
    checkPortUse(port);
}

// Sixty events make seven frames, numbered from 0. Frames 0, 1 and 2 get through before the
// corrupted one, which leaves 3 * 120 = 360 bytes and two frames of ten events, 20 records.
void TestLink::timeLimitEndsALineOfBadFrames()
{
    // Frame 3 arrives corrupted at every sending and the panel never gives up: each bad frame
    // restarts the read budget, so only the time limit ends the reception.
    PanelSimulator::Options options;
    options.corruptFrame = 3;
    options.corruptAlways = true;
    options.maxSends = std::numeric_limits<int>::max();
    const QByteArray raw = DemoLog::make(5, 60);
    QStringList log;
    RecordingView view(log);
    SimulatedPanelPort port(raw, options);
    ReceptionThread thread(port, view, 0);
    thread.setTimeLimit(300);
    QElapsedTimer clock;
    clock.start();
    thread.receive();

    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(thread.timeLimitReached());
    QCOMPARE(thread.end(), ReceptionThread::End::Stopped);
    QVERIFY(port.simulator().sends() > 10);
    // Ended as a stop: no message, no hand-over, the port closed; but what came is kept.
    QCOMPARE(view.handOvers, 0);
    QVERIFY(!log.join(u'\n').contains(u"message"_s));
    QVERIFY(port.isClosed());
    QCOMPARE(thread.framesReceived(), 3);
    QCOMPARE(thread.keptRecords(), 20);
    QCOMPARE(thread.keptLog().size(), RawLog::Size);
    QCOMPARE(thread.keptLog().first(360), raw.first(360));
    QCOMPARE(thread.keptLog().sliced(360), QByteArray(RawLog::Size - 360, '\0'));

    // A limit not reached changes nothing.
    SimulatedPanelPort clean(raw, PanelSimulator::Options());
    ReceptionThread again(clean, view, 0);
    again.setTimeLimit(60000);
    again.receive();
    QCOMPARE(again.end(), ReceptionThread::End::Success);
    QVERIFY(!again.timeLimitReached());
    // After a success the log has gone to the view, so no records count as kept.
    QCOMPARE(again.keptRecords(), 0);
    QCOMPARE(view.received, 60);
}

// A port that fails to open ends the reception as NoAnswer, with the port's own text on a new line
// below the general message. The port is still closed once.
void TestLink::portThatCannotOpen()
{
    {
        QStringList log;
        ScriptPort port(log);
        RecordingView view(log);
        port.openFailure = u"Не удалось открыть порт /dev/ttyUSB7: Permission denied."_s;
        ReceptionThread thread(port, view, 0);
        thread.receive();
        QCOMPARE(thread.end(), ReceptionThread::End::NoAnswer);
        QCOMPARE(port.reads, 0); // at once, not after 800 reads
        QCOMPARE(log.last(), u"message "_s + NoAnswerMessage + u'\n' + port.openFailure);
        QVERIFY(log.contains(u"status "_s + NoAnswerStatus));
        checkPortUse(port);
    }
    {
        // The real serial port names the device and the system's reason.
        QStringList log;
        RecordingView view(log);
#ifdef Q_OS_WIN
        // COM250 is far past any port a machine has; two digits and more need the device prefix.
        const QString device = WindowsComDevice(250);
        const QString reason = WindowsErrorText(2); // ERROR_FILE_NOT_FOUND
#else
        const QString device = u"/nonexistent-sobytex/ttyUSB9"_s;
        const QString reason = u"No such file or directory"_s;
#endif
        auto port = std::make_unique<SerialBytePort>(SerialBytePort::Settings{device, 4800, 5, 0});
        // The pointer is moved into the thread object, so this reference is good only as long as
        // that object lives, which here is to the end of the block.
        SerialBytePort &serial = *port;
        ReceptionThread thread(std::move(port), view, 0);
        thread.receive();
        QCOMPARE(thread.end(), ReceptionThread::End::NoAnswer);
        const QString message = log.last();
        QVERIFY2(message.startsWith(u"message "_s + NoAnswerMessage + u'\n'), qPrintable(message));
        QVERIFY2(message.contains(u"Не удалось открыть порт %1: %2."_s.arg(device, reason)),
                 qPrintable(message));
        QVERIFY2(message.contains(u"Проверьте, что адаптер подключен"_s), qPrintable(message));
        // Closed already, it closes again without harm and reads nothing.
        serial.close();
        QVERIFY(!serial.readByte());
        quint8 buffer[4];
        QCOMPARE(serial.readBytes(buffer, 4), 0);
    }
}

void TestLink::openFailureText_data()
{
    QTest::addColumn<bool>("permission");
    QTest::addColumn<bool>("accessible");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("advice");

    QTest::newRow("not in the device's group")
        << true << false << u"dialout"_s << u"должен входить в группу dialout"_s;
    QTest::newRow("other owning group")
        << true << false << u"uucp"_s << u"sudo usermod -aG uucp $USER"_s;
    // Permission is refused although the user has access to the device, so the advice is about
    // another program and not about group membership.
    QTest::newRow("busy") << true << true << u"dialout"_s << u"занят другой программой"_s;
    QTest::newRow("missing") << false << false << QString() << u"Проверьте, что адаптер"_s;
}

void TestLink::openFailureText()
{
    QFETCH(bool, permission);
    QFETCH(bool, accessible);
    QFETCH(QString, group);
    QFETCH(QString, advice);
    const QString text = PortOpenFailureText(u"/dev/ttyUSB0"_s, u"Permission denied"_s, permission,
                                             accessible, group);
    QVERIFY(text.startsWith(u"Не удалось открыть порт /dev/ttyUSB0: Permission denied."_s));
    QVERIFY2(text.contains(advice), qPrintable(text));
}

// The one test that uses start, so the port and the view are called from another thread.
void TestLink::runsOnItsOwnThread()
{
    QStringList log;
    RecordingView view(log);
    const QByteArray raw = DemoLog::make(7, 120);
    ReceptionThread thread(std::make_unique<SimulatedPanelPort>(raw, PanelSimulator::Options()),
                           view, 0);
    thread.start();
    // The view has no lock, so its fields may be read only once wait has confirmed that the thread
    // has ended.
    QVERIFY(thread.wait(20000));
    QCOMPARE(thread.end(), ReceptionThread::End::Success);
    QCOMPARE(view.received, 120);
    QCOMPARE(view.raw.first(13 * 120), raw.first(13 * 120));
}

// Without a usable entry in the map, com n falls back to /dev/ttyS(n-1). That holds for a missing
// file, a missing entry (com2) and an empty one (com4); spaces around a key or value are dropped
// (com10).
void TestLink::comDevices()
{
    QCOMPARE(WindowsComDevice(1), u"//./COM1"_s);
    QCOMPARE(WindowsComDevice(10), u"//./COM10"_s);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString map = dir.filePath(u"ports.ini"_s);
    QCOMPARE(LinuxComDevice(1, map), u"/dev/ttyS0"_s); // no map yet
    QVERIFY(
        writeFile(map, "[ports]\ncom3=/dev/ttyUSB0\ncom10 = /dev/serial/by-id/usb-FTDI \ncom4=\n"));
    QCOMPARE(LinuxComDevice(3, map), u"/dev/ttyUSB0"_s);
    QCOMPARE(LinuxComDevice(10, map), u"/dev/serial/by-id/usb-FTDI"_s);
    QCOMPARE(LinuxComDevice(4, map), u"/dev/ttyS3"_s);
    QCOMPARE(LinuxComDevice(2, map), u"/dev/ttyS1"_s);
}

void TestLink::parseComName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number"); // 0: not a com name
    QTest::newRow("com3") << u"com3"_s << 3;
    QTest::newRow("COM10") << u"COM10"_s << 10;
    QTest::newRow("com 7") << u"com 7"_s << 7;
    QTest::newRow("device") << u"/dev/ttyUSB0"_s << 0;
    QTest::newRow("com0") << u"com0"_s << 0;
    QTest::newRow("comX") << u"comX"_s << 0;
    QTest::newRow("sim") << u"sim"_s << 0;
}

void TestLink::parseComName()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    // An empty result is compared as 0, which serves as the mark for a rejected name because no
    // accepted row has that number.
    QCOMPARE(ParseComName(text).value_or(0), number);
}

void TestLink::portList()
{
    const QList<SystemPort> system{{u"/dev/ttyS0"_s, u"ttyS0"_s, QString()},
                                   {u"/dev/ttyUSB0"_s, u"USB-Serial Controller"_s, QString()},
                                   {u"/dev/ttyACM0"_s, QString(), QString()}};
    const QList<PortEntry> list = WithSimulatedPanel(
        BuildPortList(system, [](int n) { return u"/dev/ttyS%1"_s.arg(n - 1); }));
    // Ten numbered entries, two of the three system ports, and the simulated panel.
    QCOMPARE(list.size(), 13);
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(list.at(n - 1).text, u"com %1"_s.arg(n));
        QCOMPARE(list.at(n - 1).number, n);
        QCOMPARE(list.at(n - 1).kind, PortEntry::Kind::Numbered);
    }
    QCOMPARE(list.at(9).device, u"/dev/ttyS9"_s);
    // /dev/ttyS0 is "com 1" already.
    QCOMPARE(list.at(10).text, u"/dev/ttyUSB0 — USB-Serial Controller"_s);
    QCOMPARE(list.at(10).device, u"/dev/ttyUSB0"_s);
    QCOMPARE(list.at(10).kind, PortEntry::Kind::Device);
    // Without a description the text is the device path alone, with no dash.
    QCOMPARE(list.at(11).text, u"/dev/ttyACM0"_s);
    QCOMPARE(list.last().text, u"Имитатор прибора (демонстрация)"_s);
    QCOMPARE(list.last().kind, PortEntry::Kind::Simulated);

    // The simulated entry gives a port the reception can use at once.
    QStringList log;
    RecordingView view(log);
    ReceptionThread thread(CreateBytePort(list.last(), 4800, false), view, 0);
    thread.receive();
    QCOMPARE(thread.end(), ReceptionThread::End::Success);
    QCOMPARE(view.received, DemoLog::DefaultEvents);
}

// With repeatNumbered, COM1 and COM3 are listed again after the numbered entries, although "com 1"
// and "com 3" already stand for the same devices.
void TestLink::windowsPortList()
{
    // The device manager's ports with their names, then the registry's list of the same and more.
    const QList<SystemPort> system = WindowsSystemPorts({
        {u"COM12"_s, u"Prolific USB-to-Serial Comm Port (COM12)"_s},
        {u"COM3"_s, u"USB-SERIAL CH340 (COM3)"_s},
        {u"LPT1"_s, u"Printer Port (LPT1)"_s},
        {u"COM3"_s, QString()},
        {u"COM1"_s, QString()},
    });
    const QList<PortEntry> list =
        WithSimulatedPanel(BuildPortList(system, WindowsComDevice, /*repeatNumbered=*/true));
    QStringList texts;
    QStringList devices;
    for (const PortEntry &entry : list.mid(10)) {
        texts << entry.text;
        devices << entry.device;
    }
    // After "com 1" .. "com 10", by number, each once: an adapter's COM number shows with its name.
    QCOMPARE(texts, (QStringList{u"COM1"_s, u"COM3 — USB-SERIAL CH340"_s,
                                 u"COM12 — Prolific USB-to-Serial Comm Port"_s,
                                 u"Имитатор прибора (демонстрация)"_s}));
    QCOMPARE(devices, (QStringList{u"//./COM1"_s, u"//./COM3"_s, u"//./COM12"_s, QString()}));
    QCOMPARE(list.at(2).text, u"com 3"_s);
    QCOMPARE(list.at(10).kind, PortEntry::Kind::Device);
}

// Gives the tests a QCoreApplication without any GUI. The moc include after it is needed because a
// class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"
