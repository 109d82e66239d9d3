/*
 * Tests receptions from serial servers on the network, from the Telnet bytes up to whole
 * downloads. The lower tests feed the decoder and the address parser directly. The download tests
 * chain a simulated panel, ser2net or the simulator's own listener, at times a proxy that adds
 * delays or faults, and the network port under a reception, then compare the log, the end and the
 * message. The trace tests record a download through a wrapping port, parse the file and play it
 * back from a listener, which must lead to the same result. Servers run beside the reception, so a
 * test finishes or joins them before it judges their side.
 */
#include "LagProxy.h"
#include "LinkFixtures.h"
#include "PanelOnPty.h"
#include "Ser2net.h"
#include "link/NetworkBytePort.h"
#include "link/Telnet.h"
#include "link/WireTrace.h"
#include "sim/DemoLog.h"
#include "sim/NetworkPanel.h"
#include "sim/TracePlayer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace LinkFixtures;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the test data may contain
// spaces.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// One reception over the network, run on the calling thread, with what it logged, how it ended,
// how many frames came and how long it took.
struct NetReception {
    QStringList log;
    RecordingView view{log};
    ReceptionThread::End end = ReceptionThread::End::None;
    int frames = 0;
    qint64 elapsedMs = 0;

    void run(const QString &address, int readTimeoutMs = 110, int connectTimeoutMs = 5000)
    {
        NetworkBytePort::Settings settings;
        settings.address = NetworkAddress::parse(address).value_or(NetworkAddress());
        // Text that the parser refuses leaves the host empty. The whole text then becomes the
        // host, so the port is still given what the test asked for.
        if (settings.address.host.isEmpty())
            settings.address.host = address;
        settings.baud = 4800;
        settings.readTimeoutMs = readTimeoutMs;
        settings.connectTimeoutMs = connectTimeoutMs;
        NetworkBytePort port(settings);
        ReceptionThread thread(port, view, 0);
        QElapsedTimer clock;
        // The clock covers the whole reception, connecting included, because the port is opened by
        // receive() and not by its constructor.
        clock.start();
        thread.receive();
        elapsedMs = clock.elapsed();
        end = thread.end();
        frames = thread.framesReceived();
    }
    // Gives the first message the view logged, or an empty string if there was none, which then
    // fails the callers' startsWith check.
    QString message() const
    {
        for (const QString &line : log) {
            if (line.startsWith(u"message "_s))
                return line;
        }
        return QString();
    }
};

} // namespace

// Serial servers on the network: the Telnet framing, the addresses, downloads through the real
// ser2net and through a proxy that delays, cuts and keeps silent.
class TestNetwork : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void telnetDecoding_data();
    void telnetDecoding();
    void telnetSidesAgree();
    void addresses_data();
    void addresses();
    void throughSer2net_data();
    void throughSer2net();
    void roundTripsOf300ms();
    void faultsNameHostPortAndCause_data();
    void faultsNameHostPortAndCause();
    void traceFormat();
    void goodTraceReplaysToTheSameLog();
    void failingTracesReplayToTheSameEnd_data();
    void failingTracesReplayToTheSameEnd();

private:
    QTemporaryDir m_dir;
};

void TestNetwork::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestNetwork::telnetDecoding_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("data");
    // What the decoder must send back to the other side; empty where it has to stay silent.
    QTest::addColumn<QByteArray>("replies");

    QTest::newRow("plain bytes") << hex("557e0001") << hex("557e0001") << QByteArray();
    QTest::newRow("IAC IAC is one 0xFF") << hex("01ffff02") << hex("01ff02") << QByteArray();
    // FF FD 00 is IAC DO BINARY and FF FB 00 is IAC WILL BINARY. The second request changes
    // nothing and gets no answer; answering repeated requests could keep two sides replying to
    // each other forever.
    QTest::newRow("DO BINARY: WILL, once") << hex("fffd00fffd00") << QByteArray() << hex("fffb00");
    QTest::newRow("DO ECHO refused") << hex("fffd01") << QByteArray() << hex("fffc01");
    QTest::newRow("WILL SGA: DO") << hex("fffb03aa") << hex("aa") << hex("fffd03");
    QTest::newRow("server's WILL COM-PORT refused")
        << hex("fffb2c") << QByteArray() << hex("fffe2c");
    // The option is already off, so a refusal of it changes nothing and needs no reply.
    QTest::newRow("DONT of an option never agreed: no answer")
        << hex("fffe05") << QByteArray() << QByteArray();
    // Only 10 and 11, the bytes around the block, are data. Everything from FF FA to FF F0 belongs
    // to the subnegotiation.
    QTest::newRow("subnegotiation is no data")
        << hex("10fffa2c65000012c0fff011") << hex("1011") << QByteArray();
    // FF FF is one 0xFF within the block, and the FF F0 after it ends the block. Pairing the three
    // FF bytes differently would miss the end and swallow the 20.
    QTest::newRow("IAC IAC inside a subnegotiation")
        << hex("fffa2c65ffffff f0 20") << hex("20") << QByteArray();
    QTest::newRow("NOP and go-ahead dropped") << hex("41fff1fff942") << hex("4142") << QByteArray();
    // The FF FD 00 inside the block ends it and is obeyed as a command, so it is answered with
    // WILL and the 43 after it is data again.
    QTest::newRow("a subnegotiation broken off by a command")
        << hex("fffa2c01fffd0043") << hex("43") << hex("fffb00");
    // Far longer than any COM port command: dropped whole, nothing kept of it.
    QTest::newRow("endless subnegotiation")
        << hex("fffa2c") + QByteArray(100000, 'x') + hex("fff044") << hex("44") << QByteArray();
}

void TestNetwork::telnetDecoding()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, replies);

    // Whole, and byte by byte: a segment may end anywhere.
    for (const bool split : {false, true}) {
        // A new decoder for each pass: it remembers agreed options, and a used one would not
        // answer the same request again.
        Telnet::Decoder decoder;
        QByteArray out;
        QByteArray answers;
        if (split) {
            // feed() appends to both outputs, so the results of single bytes add up to what one
            // call with the whole input gives. as_const keeps the loop from detaching the shared
            // array.
            for (const char c : std::as_const(input))
                decoder.feed(QByteArrayView(&c, 1), out, answers);
        } else {
            decoder.feed(input, out, answers);
        }
        QCOMPARE(out, data);
        QCOMPARE(answers, replies);
    }
    // Each 0xFF is doubled and other bytes stay: 00 FF 01 FF FF becomes 00 FFFF 01 FFFF FFFF.
    QCOMPARE(Telnet::escape(hex("00ff01ffff")), hex("00ffff01ffffffff"));
}

void TestNetwork::telnetSidesAgree()
{
    // Our client and our server (the simulator's listener) negotiate to a quiet end, and the
    // server confirms each COM port setting with the same value.
    Telnet::Decoder client(Telnet::Decoder::Role::Client);
    Telnet::Decoder server(Telnet::Decoder::Role::Server);
    QByteArray toServer =
        Telnet::clientGreeting() + Telnet::comPortSettings(4800) + Telnet::escape(hex("ff55"));
    QByteArray toClient;
    QByteArray serverData;
    QByteArray clientData;
    // Each round passes the client's bytes to the server and the server's answers back. The limit
    // of ten rounds turns a negotiation that never settles into a failed check below, not an
    // endless loop.
    for (int round = 0; round < 10 && !(toServer.isEmpty() && toClient.isEmpty()); ++round) {
        QByteArray answers;
        server.feed(toServer, serverData, answers);
        // Cleared between the two feeds: the server has consumed these bytes, and the client's
        // replies are about to be appended to the same buffer.
        toServer.clear();
        client.feed(answers, clientData, toServer);
        toClient.clear();
    }
    QVERIFY(toServer.isEmpty());
    // Only the payload comes out as data, its escaped 0xFF single again; the greeting and the
    // settings around it leave no trace.
    QCOMPARE(serverData, hex("ff55"));
    QVERIFY(clientData.isEmpty());
    QVERIFY(server.comPortAgreed());
    QVERIFY(client.comPortAgreed());
    QCOMPARE(server.commandsReceived(), 8);
    QVERIFY(client.commandSeen(Telnet::ServerOffset + Telnet::SetBaudRate));
    // One confirmation for each of the eight commands. A confirmation carries the command's code
    // plus ServerOffset, and the last one answers the purge.
    QCOMPARE(client.commandsReceived(), 8);
    QCOMPARE(client.lastCommand()->code, quint8(Telnet::ServerOffset + Telnet::PurgeData));
}

void TestNetwork::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normal"); // empty: refused
    QTest::addColumn<QString>("host");

    QTest::newRow("tcp") << u"tcp://192.168.1.20:4001"_s << u"tcp://192.168.1.20:4001"_s
                         << u"192.168.1.20"_s;
    // Spaces around the address are dropped, so pasted text is accepted; a space inside the host
    // is refused further down.
    QTest::newRow("rfc2217 by name") << u" rfc2217://panel-7.local:2217 "_s
                                     << u"rfc2217://panel-7.local:2217"_s << u"panel-7.local"_s;
    // The brackets separate the IPv6 address from the port. They stay in the normal text but are
    // not part of the host.
    QTest::newRow("IPv6") << u"tcp://[fe80::1]:23"_s << u"tcp://[fe80::1]:23"_s << u"fe80::1"_s;
    // Ports run from 1 to 65535; this row and the next lie just outside.
    QTest::newRow("port 0") << u"tcp://h:0"_s << QString() << QString();
    QTest::newRow("port 65536") << u"tcp://h:65536"_s << QString() << QString();
    QTest::newRow("no port") << u"tcp://h"_s << QString() << QString();
    QTest::newRow("other scheme") << u"telnet://h:23"_s << QString() << QString();
    QTest::newRow("path after the port") << u"tcp://h:23/x"_s << QString() << QString();
    QTest::newRow("space in the host") << u"tcp://a b:23"_s << QString() << QString();
}

void TestNetwork::addresses()
{
    QFETCH(QString, text);
    QFETCH(QString, normal);
    QFETCH(QString, host);
    const std::optional<NetworkAddress> address = NetworkAddress::parse(text);
    QCOMPARE(address.has_value(), !normal.isEmpty());
    QVERIFY(IsNetworkPortName(text) || text.startsWith(u"telnet"_s));
    if (address) {
        QCOMPARE(address->text(), normal);
        QCOMPARE(address->host, host);
    }
}

void TestNetwork::throughSer2net_data()
{
    QTest::addColumn<bool>("rfc2217");
    QTest::newRow("raw TCP") << false;
    QTest::newRow("RFC 2217") << true;
}

void TestNetwork::throughSer2net()
{
    QFETCH(bool, rfc2217);
    if (!Ser2net::available())
        QSKIP("ser2net is not installed (script/bootstrap installs it)");
    // Gives each row its own link and configuration file: "RFC 2217" becomes "RFC-2217".
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    const QString link = m_dir.filePath(u"panel-"_s + tag);
    // The full ring, with 0xFF bytes in its records, which Telnet doubles.
    QByteArray raw = DemoLog::make(11, 1400);
    // Bytes 700 and 701 are neighbours in one frame (700 / 120 = 5, counted from 0). Over RFC 2217
    // they travel as four 0xFF bytes and must come back as two.
    raw[700] = '\xFF';
    raw[701] = '\xFF';
    PanelOnPty panel(link, raw, PanelSimulator::Options());
    // Needs the link, so the panel that creates it comes first and, being declared earlier, also
    // outlives the server.
    Ser2net server(m_dir.filePath(tag + u".yaml"_s), link, rfc2217);
    QVERIFY(server.listening());
    panel.serve(60000);

    NetReception reception;
    reception.run(u"%1://127.0.0.1:%2"_s.arg(rfc2217 ? u"rfc2217"_s : u"tcp"_s).arg(server.port()));

    // The server hands the panel the last acknowledgement a while after the program has its log:
    // seconds on a machine loaded by a sanitizer run. The wait ends as soon as the panel is done.
    QVERIFY(panel.finishWithin(15000));
    QVERIFY(panel.simulator().succeeded());
    QCOMPARE(reception.end, ReceptionThread::End::Success);
    QCOMPARE(reception.view.received, 1400);
    QCOMPARE(reception.view.raw, raw);
}

void TestNetwork::roundTripsOf300ms()
{
    if (!Ser2net::available())
        QSKIP("ser2net is not installed (script/bootstrap installs it)");
    const QString link = m_dir.filePath(u"panel-lag"_s);
    const QByteArray raw = DemoLog::make(12, 150);
    PanelOnPty panel(link, raw, PanelSimulator::Options());
    Ser2net server(m_dir.filePath(u"lag.yaml"_s), link, false);
    QVERIFY(server.listening());
    panel.serve(60000);
    // The delay is 300 ms; -1 in the last field means that the connection is never cut.
    LagProxy proxy({server.port(), 300, 80, -1});

    NetReception reception;
    reception.run(u"tcp://127.0.0.1:%1"_s.arg(proxy.port()));

    QVERIFY(panel.finishWithin(15000));
    QVERIFY(panel.simulator().succeeded());
    QCOMPARE(reception.end, ReceptionThread::End::Success);
    QCOMPARE(reception.view.raw, raw);
    // Each frame waited for about one round trip, not one per acknowledgement byte.
    QCOMPARE(panel.simulator().sends(), 16);
}

enum class Fault { Refused, UnknownHost, NoAnswer, CutMidway, Silent };
// Lets QTest store the enum in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(Fault)

void TestNetwork::faultsNameHostPortAndCause_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("end");

    const int noAnswer = int(ReceptionEnd::NoAnswer);
    QTest::newRow("refused") << Fault::Refused << u"соединение отвергнуто"_s << noAnswer;
    // The .invalid domain is reserved and never resolves, so the lookup fails on every network.
    QTest::newRow("unknown host") << Fault::UnknownHost
                                  << u"имя узла «no-such-panel.invalid» не найдено"_s << noAnswer;
    QTest::newRow("host does not answer") << Fault::NoAnswer << u"узел не отвечает"_s << noAnswer;
    QTest::newRow("cut in the middle")
        << Fault::CutMidway << u"во время приема"_s << int(ReceptionEnd::Partial);
    QTest::newRow("accepts, never answers") << Fault::Silent << u"прибор не передает"_s << noAnswer;
}

// Each case sets up its fault, puts the host and port into where and runs the reception while its
// local servers are still alive. The checks after the switch are common to all of them.
void TestNetwork::faultsNameHostPortAndCause()
{
    QFETCH(Fault, fault);
    QFETCH(QString, cause);
    QFETCH(int, end);

    NetReception reception;
    QString where;
    // The silent link's budget of 800 reads at 5 ms each: 4 s.
    const int readTimeoutMs = 5;
    switch (fault) {
    case Fault::Refused: {
        // Nobody listens on this port, so the system refuses the connection at once.
        const quint16 port = Ser2net::freePort();
        where = u"127.0.0.1:%1"_s.arg(port);
        reception.run(u"tcp://"_s + where, readTimeoutMs);
        break;
    }
    case Fault::UnknownHost:
        where = u"no-such-panel.invalid:4001"_s;
        reception.run(u"tcp://"_s + where, readTimeoutMs);
        break;
    case Fault::NoAnswer: {
        // A listener whose queue is full: the system drops the next connection's handshake.
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port in address is still 0, which lets the system choose a free one; getsockname()
        // reads it back for the connections below.
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), size), 0);
        QCOMPARE(::listen(listener, 0), 0);
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size);
        const quint16 port = ntohs(address.sin_port);
        QTcpSocket filler;
        filler.connectToHost(QHostAddress::LocalHost, port);
        // connectToHost() only starts the connection. It has to be completed here, so that it
        // takes its place in the queue before the reception tries to connect.
        filler.waitForConnected(1000);
        where = u"127.0.0.1:%1"_s.arg(port);
        // Nothing answers the handshake, so this reception ends when its connection time of 1.5 s
        // runs out.
        reception.run(u"tcp://"_s + where, readTimeoutMs, 1500);
        ::close(listener);
        break;
    }
    case Fault::CutMidway: {
        if (!Ser2net::available())
            QSKIP("ser2net is not installed (script/bootstrap installs it)");
        const QString link = m_dir.filePath(u"panel-cut"_s);
        PanelOnPty panel(link, DemoLog::make(13, 300), PanelSimulator::Options());
        Ser2net server(m_dir.filePath(u"cut.yaml"_s), link, false);
        QVERIFY(server.listening());
        panel.serve(20000);
        // Five frames and the echoes of their acknowledgements, then part of the sixth.
        LagProxy proxy({server.port(), 0, 0, 5 * (Frame::Size + Frame::AckSize) + 20});
        where = u"127.0.0.1:%1"_s.arg(proxy.port());
        reception.run(u"tcp://"_s + where, readTimeoutMs);
        // The panel would go on waiting for acknowledgements that can no longer reach it, so its
        // side is ended here.
        panel.hangUp();
        QCOMPARE(reception.frames, 5);
        // The first of the five frames brings no events and the other four bring ten each, 40 in
        // all.
        QCOMPARE(reception.view.received, 40);
        break;
    }
    case Fault::Silent: {
        // Port 0 means no server behind the proxy: it accepts the connection and sends nothing.
        LagProxy proxy({0, 0, 0, -1});
        where = u"127.0.0.1:%1"_s.arg(proxy.port());
        reception.run(u"tcp://"_s + where, readTimeoutMs);
        break;
    }
    }

    QCOMPARE(int(reception.end), end);
    const QString message = reception.message();
    // The message keeps its usual first line for every fault, even after a partial download. The
    // host, the port and the cause follow on the next line.
    QVERIFY2(message.startsWith(u"message "_s + NoAnswerMessage + u'\n'), qPrintable(message));
    QVERIFY2(message.contains(where), qPrintable(message));
    QVERIFY2(message.contains(cause), qPrintable(message));
    // Within seconds past the budgets (4 s of silent reads, 1.5 s to connect), never minutes.
    QVERIFY2(reception.elapsedMs < 12000, qPrintable(QString::number(reception.elapsedMs)));
}

void TestNetwork::traceFormat()
{
    // A download traced, read back: the panel's bytes and ours, in order, as they passed.
    const QString path = m_dir.filePath(u"good.trace"_s);
    const QByteArray raw = rawWithCount(5);
    QStringList log;
    // Loaded with its two frames before it is moved into the tracing port, which owns it from then
    // on.
    auto script = std::make_unique<ScriptPort>(log);
    script->frames(raw, 2);
    RecordingView view(log);
    {
        // The block ends the tracing port's life, so the trace is complete on disk before it is
        // read below.
        TracingPort port(std::move(script), path, u"tcp://h:1 4800 8N1"_s);
        QVERIFY(port.traceError().isEmpty());
        ReceptionThread thread(port, view, 0);
        thread.receive();
        QCOMPARE(thread.end(), ReceptionEnd::Success);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("# Sobytex-LK wire trace 1\n# port tcp://h:1 4800 8N1\n"));
    QString error;
    const std::optional<QList<WireTrace::Burst>> bursts = WireTrace::parse(text, &error);
    QVERIFY2(bursts, qPrintable(error));
    QByteArray fromPanel;
    QByteArray toPanel;
    qint64 last = 0;
    for (const WireTrace::Burst &burst : *bursts) {
        // Times may repeat but never go back, so the bursts can be replayed in file order.
        QVERIFY(burst.ms >= last);
        last = burst.ms;
        (burst.fromPanel ? fromPanel : toPanel) += burst.bytes;
    }
    // Bursts may split a frame anywhere, so they are joined by direction first. The result must be
    // two whole frames, carrying bytes 0 to 119 and 120 to 239 of the log.
    QCOMPARE(fromPanel, PanelSimulator::buildFrame(QByteArrayView(raw).first(120)) +
                            PanelSimulator::buildFrame(QByteArrayView(raw).sliced(120, 120)));
    QCOMPARE(toPanel, acknowledgements(2));

    for (const char *bad : {"0.1 < 5\n", "x < 55\n", "0.1 ? 55\n", "0.1 <\n", "-1 < 55\n"}) {
        QVERIFY2(!WireTrace::parse(QByteArray("# c\n") + bad, &error), bad);
        QVERIFY2(error.startsWith(u"строка 2"_s), qPrintable(error));
    }
    // 1234 ms is written as 1.234 seconds, and > marks bytes sent to the panel.
    QCOMPARE(WireTrace::formatLine({1234, false, hex("aa0f")}), QByteArray("1.234 > AA 0F\n"));
}

void TestNetwork::goodTraceReplaysToTheSameLog()
{
    // A download from the simulator's listener, traced; the trace played back by the listener
    // gives the same raw log.
    const QByteArray raw = DemoLog::make(15, 200);
    const QString trace = m_dir.filePath(u"good-listener.trace"_s);
    // Starts a listener on a port the system picks and serves one line on a new thread. The port
    // is stored before the thread starts, so the caller can connect at once. The line is held by
    // reference and must live until the thread is joined.
    auto serveOnce = [](PanelLine &line, bool rfc2217, quint16 *port) {
        QString error;
        // Shared ownership lets the thread's copy keep the listener alive after this function has
        // returned.
        std::shared_ptr<NetworkPanel> panel(
            NetworkPanel::listen(u"127.0.0.1"_s, 0, rfc2217, &error).release());
        if (!panel)
            qFatal("%s", qPrintable(error));
        *port = quint16(panel->address().section(u':', -1).toUInt());
        return std::thread([panel, &line] { panel->serve(line, nullptr, 10000); });
    };

    PanelSimulator simulator(raw, PanelSimulator::Options());
    quint16 port = 0;
    std::thread serving = serveOnce(simulator, true, &port);
    QStringList log;
    RecordingView original(log);
    {
        NetworkBytePort::Settings settings;
        settings.address = *NetworkAddress::parse(u"rfc2217://127.0.0.1:%1"_s.arg(port));
        // Wraps the network port from outside, so the trace holds the panel's data without the
        // Telnet bytes around it. That is why the replay below can use raw TCP.
        TracingPort traced(std::make_unique<NetworkBytePort>(settings), trace,
                           settings.address.text() + u" 1200 8N1"_s);
        ReceptionThread thread(traced, original, 0);
        thread.receive();
        QCOMPARE(thread.end(), ReceptionEnd::Success);
    }
    // The block above has already closed the connection. The join also leaves the thread object
    // free for the second server; assigning to one still running would terminate the program.
    serving.join();
    QCOMPARE(original.raw, raw);

    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    const std::optional<QList<WireTrace::Burst>> bursts = WireTrace::parse(file.readAll(), &error);
    QVERIFY2(bursts, qPrintable(error));
    TracePlayer player(*bursts);
    serving = serveOnce(player, false, &port);
    RecordingView replayed(log);
    {
        NetworkBytePort::Settings settings;
        settings.address = *NetworkAddress::parse(u"tcp://127.0.0.1:%1"_s.arg(port));
        NetworkBytePort line(settings);
        ReceptionThread thread(line, replayed, 0);
        thread.receive();
        QCOMPARE(thread.end(), ReceptionEnd::Success);
    }
    serving.join();
    QCOMPARE(replayed.raw, raw);
}

namespace {

// One reception from a listener serving line, over raw TCP; traced to tracePath if given.
struct ListenerRun {
    QStringList log;
    RecordingView view{log};
    ReceptionEnd end = ReceptionEnd::None;
    int frames = 0;

    // Listens first, then serves on a second thread while the reception runs on this one. The line
    // and the listener are used by reference there, so the thread is joined before returning.
    void run(PanelLine &line, const QString &tracePath = QString())
    {
        QString error;
        std::unique_ptr<NetworkPanel> panel =
            NetworkPanel::listen(u"127.0.0.1"_s, 0, false, &error);
        // Checked before the thread exists: this macro returns on failure, and destroying a thread
        // that was not joined would end the program.
        QVERIFY2(panel, qPrintable(error));
        std::thread serving([&] { panel->serve(line, nullptr, 10000); });
        NetworkBytePort::Settings settings;
        settings.address = *NetworkAddress::parse(u"tcp://"_s + panel->address());
        settings.readTimeoutMs = 5; // silence ends within seconds
        std::unique_ptr<BytePort> port = std::make_unique<NetworkBytePort>(settings);
        // The tracing port takes over the network port, and the pointer then owns the wrapper, so
        // the reception below works the same with or without a trace.
        if (!tracePath.isEmpty())
            port = std::make_unique<TracingPort>(std::move(port), tracePath,
                                                 settings.address.text() + u" 4800 8N1"_s);
        {
            ReceptionThread thread(*port, view, 0);
            thread.receive();
            end = thread.end();
            frames = thread.framesReceived();
        }
        // Closes the connection and completes the trace before the join, so the server is not left
        // with an open line and the caller can read the file.
        port.reset();
        serving.join();
    }
    // Joins every message the view logged, so one reported twice would show up in the comparison.
    QString message() const { return log.filter(u"message "_s).join(u'|'); }
};

} // namespace

Q_DECLARE_METATYPE(PanelSimulator::Options)

void TestNetwork::failingTracesReplayToTheSameEnd_data()
{
    QTest::addColumn<PanelSimulator::Options>("options");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("frames");

    PanelSimulator::Options base;
    base.pace = true;
    base.leadInUs = 50'000;
    // Each variant starts from the common base, so a row differs from the others only in its own
    // fault.
    PanelSimulator::Options badCrc = base;
    badCrc.corruptFrame = 3;
    badCrc.corruptAlways = true;
    badCrc.maxSends = 3;
    PanelSimulator::Options cut = base;
    // Frame 2 breaks off after 40 bytes and is sent only once, so just frames 0 and 1 count as
    // received.
    cut.cutFrame = 2;
    cut.cutAfter = 40;
    cut.maxSends = 1;
    PanelSimulator::Options silent = base;
    silent.silentAfter = 2;
    // Frames count from 0: with frame 3 bad, frames 0, 1 and 2 arrive. Silence after frame 2
    // leaves the same three.
    QTest::newRow("a frame always with a bad CRC") << badCrc << int(ReceptionEnd::Partial) << 3;
    QTest::newRow("a frame cut, never sent again") << cut << int(ReceptionEnd::Partial) << 2;
    QTest::newRow("silence after frame 2") << silent << int(ReceptionEnd::Partial) << 3;
}

// Records a failing download from the simulator, then plays its trace to a second reception. That
// one must end alike, with the same frames and the same raw log.
void TestNetwork::failingTracesReplayToTheSameEnd()
{
    QFETCH(PanelSimulator::Options, options);
    QFETCH(int, end);
    QFETCH(int, frames);

    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    const QString trace = m_dir.filePath(tag + u".trace"_s);
    PanelSimulator simulator(DemoLog::make(14, 60), options);
    ListenerRun original;
    original.run(simulator, trace);
    QCOMPARE(int(original.end), end);
    QCOMPARE(original.frames, frames);

    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QString error;
    const std::optional<QList<WireTrace::Burst>> bursts = WireTrace::parse(text, &error);
    QVERIFY2(bursts, qPrintable(error));
    // The speed comes from the trace's header, written by the first run; 0 is passed when the
    // header names none.
    TracePlayer player(*bursts, WireTrace::baud(text).value_or(0));
    ListenerRun replayed;
    replayed.run(player);

    QCOMPARE(int(replayed.end), end);
    QCOMPARE(replayed.frames, original.frames);
    // Compares the whole log, including the part that was never received.
    QCOMPARE(replayed.view.raw, original.view.raw);
    // The reception's own words; the line that follows names this run's port and what the
    // server did after the last byte, which a trace does not hold.
    QCOMPARE(replayed.message().section(u'\n', 0, 0), original.message().section(u'\n', 0, 0));
    QVERIFY(replayed.message().startsWith(u"message "_s + NoAnswerMessage));
}

QTEST_GUILESS_MAIN(TestNetwork)
#include "tst_network.moc"
