/*
 * Downloads event logs end to end over a pseudo-terminal, either inside the test process or
 * through the command-line program. The in-process tests build a demo log, let a simulated panel
 * send it behind a symlink, open that link with the real serial port and compare what the view
 * received with the log. The command-line tests start the program as a child process and judge it
 * by exit code, error output and written files. Files and links go into one shared temporary
 * directory, so the tests use names of their own.
 */
#include "LinkFixtures.h"
#include "PanelOnPty.h"
#include "link/SerialBytePort.h"
#include "sim/DemoLog.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <limits>

using namespace LinkFixtures;

namespace {

// The program's side: the real serial port, opened by the reception on this thread.
struct Reception {
    QStringList log;
    RecordingView view{log};
    ReceptionThread::End end = ReceptionThread::End::None;

    // onItsOwnThread: as the window runs it, the serial port then created, used and closed on
    // the reception thread.
    void run(const QString &device, int readTimeoutMs, bool onItsOwnThread = false)
    {
        // Declared before the thread that works on it, so it is destroyed after the thread.
        SerialBytePort port(SerialBytePort::Settings{device, 4800, readTimeoutMs, 10});
        ReceptionThread thread(port, view, 0);
        if (onItsOwnThread) {
            thread.start();
            QVERIFY(thread.wait(30000));
        } else {
            thread.receive();
        }
        // Read only once receive() has returned or the thread has been waited for, so the result
        // is final here.
        end = thread.end();
    }
};

} // namespace

class TestLinkPty : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void success();
    void partialWhenThePanelFallsSilent();
    void noAnswer();
    void commandLineSimulateAndDownload();
    void commandLineTimeLimitEndsALineOfBadFrames();
    void commandLineDownloadRefuses_data();
    void commandLineDownloadRefuses();

private:
    QTemporaryDir m_dir;
};

void TestLinkPty::initTestCase()
{
#ifndef Q_OS_UNIX
    // A skip raised in initTestCase skips the whole class, so no test tries to open a
    // pseudo-terminal elsewhere.
    QSKIP("pseudo-terminals are POSIX only");
#endif
    QVERIFY(m_dir.isValid());
}

void TestLinkPty::success()
{
    const QString link = m_dir.filePath(u"panel-ok"_s);
    const QByteArray raw = DemoLog::make(9, 145);
    PanelSimulator::Options options;
    options.leadInUs = 100'000; // after the port's settling pause and purge
    PanelOnPty panel(link, raw, options);
    // The program is given the link, not the device, so the link must already lead to the panel's
    // terminal when the port opens.
    QCOMPARE(QFileInfo(link).symLinkTarget(), panel.pty().device());
    panel.serve(10000);

    Reception reception;
    reception.run(link, 110, true);

    QVERIFY(panel.finish());
    QCOMPARE(reception.end, ReceptionThread::End::Success);
    // The first frame brings no events and each later one up to ten: 145 events need 15 frames, 16
    // with the first.
    QCOMPARE(panel.simulator().framesAcknowledged(), 16);
    QCOMPARE(reception.view.received, 145);
    // Each frame carries 120 bytes of the log, so only the first 16 * 120 = 1920 bytes are
    // compared.
    QCOMPARE(reception.view.raw.first(16 * 120), raw.first(16 * 120));
    QVERIFY(reception.log.contains(
        u"message Прием журнала событий успешно завершен. Всего 145 событий."_s));
}

void TestLinkPty::partialWhenThePanelFallsSilent()
{
    const QString link = m_dir.filePath(u"panel-partial"_s);
    const QByteArray raw = DemoLog::make(10, 60);
    PanelSimulator::Options options;
    options.leadInUs = 100'000;
    // Frames count from 0 here: 0, 1 and 2 still arrive, which gives 3 * 120 = 360 bytes and 2 *
    // 10 = 20 events.
    options.silentAfter = 2;
    PanelOnPty panel(link, raw, options);
    panel.serve(10000);

    Reception reception;
    // At 2 ms a read the silence lasts about a second; at the 110 ms of the test above it would
    // take 55.
    reception.run(link, 2); // 500 silent reads pass quickly

    QVERIFY(panel.finish());
    QCOMPARE(reception.end, ReceptionThread::End::Partial);
    QCOMPARE(reception.view.received, 20);
    QCOMPARE(reception.view.raw.first(360), raw.first(360));
    // The view's log keeps its full size after a partial download, with zeros where no frame came.
    QCOMPARE(reception.view.raw.sliced(360), QByteArray(RawLog::Size - 360, '\0'));
    QVERIFY(reception.log.contains(u"status "_s + PartialStatus));
}

void TestLinkPty::noAnswer()
{
    const QString link = m_dir.filePath(u"panel-silent"_s);
    PanelOnPty panel(link, DemoLog::make(1, 10), PanelSimulator::Options());
    // Nobody serves the line: the port opens, and 800 reads bring nothing.
    Reception reception;
    reception.run(link, 1);
    QCOMPARE(reception.end, ReceptionThread::End::NoAnswer);
    QCOMPARE(reception.log.last(), u"message "_s + NoAnswerMessage);
    // With no frame received the view must not be handed any log, not even an empty one.
    QCOMPARE(reception.view.handOvers, 0);
}

void TestLinkPty::commandLineSimulateAndDownload()
{
    const QString cli = QStringLiteral(SOBYTEX_CLI);
    const QString link = m_dir.filePath(u"panel-cli"_s);
    QProcess simulate;
    simulate.start(cli,
                   {u"simulate"_s, u"--link"_s, link, u"--events"_s, u"77"_s, u"--seed"_s, u"4"_s});
    simulate.setReadChannel(QProcess::StandardOutput);
    // Output may arrive in pieces, so this waits until a whole line is there. The download must
    // not start before the simulator reports that its link is ready.
    while (!simulate.canReadLine())
        QVERIFY(simulate.waitForReadyRead(10000));
    const QByteArray ready = simulate.readLine();
    QVERIFY2(ready.startsWith("READY /dev/"), ready.constData());

    QProcess download;
    download.setWorkingDirectory(m_dir.path());
    const QString out = m_dir.filePath(u"cli.mes"_s);
    download.start(cli, {u"download"_s, u"--port"_s, link, u"--speed"_s, u"4800"_s, u"--out"_s, out,
                         u"--raw"_s, m_dir.filePath(u"cli.bin"_s), u"--report"_s, u"txt"_s});
    QVERIFY(download.waitForFinished(60000));
    const QString errors = QString::fromUtf8(download.readAllStandardError());
    QCOMPARE(download.exitCode(), 0);
    QVERIFY2(errors.contains(u"Прием журнала событий успешно завершен. Всего 77 событий."_s),
             qPrintable(errors));
    // The simulator serves one download, then ends by itself with code 0 and takes its link away.
    QVERIFY(simulate.waitForFinished(10000));
    QCOMPARE(simulate.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(link));

    QFile log(out);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    // Splitting at LF alone leaves the CR at the end of each piece.
    QCOMPARE(lines.first(), QByteArray("77\r"));
    QCOMPARE(lines.size(), 1 + 77 + 1); // count line, events, nothing after the last CR LF
    // The report goes beside the --out file under the same base name, with the extension that
    // --report chose.
    QVERIFY(QFileInfo::exists(m_dir.filePath(u"cli.txt"_s)));
    QFile raw(m_dir.filePath(u"cli.bin"_s));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(raw.size(), RawLog::Size);
    // The raw log begins with the event count, high byte first: 0x004D is 77. The explicit length
    // is needed because the literal starts with a zero byte.
    QCOMPARE(raw.read(2), QByteArray("\x00\x4D", 2));
}

void TestLinkPty::commandLineTimeLimitEndsALineOfBadFrames()
{
    // Frame 3 comes corrupted at every sending, for as long as anyone listens.
    const QString link = m_dir.filePath(u"panel-bad-frames"_s);
    const QByteArray raw = DemoLog::make(12, 60);
    PanelSimulator::Options options;
    options.leadInUs = 100'000;
    options.ackTimeoutUs = 200'000;
    options.corruptFrame = 3;
    options.corruptAlways = true;
    // The simulator must not give up by itself, or the download would end for another reason than
    // its time limit.
    options.maxSends = std::numeric_limits<int>::max();
    PanelOnPty panel(link, raw, options);
    panel.serve(30000);

    QProcess download;
    download.setWorkingDirectory(m_dir.path());
    const QString out = m_dir.filePath(u"limited.mes"_s);
    QElapsedTimer clock;
    // Started before the process, so the measured time includes its start-up and cannot come out
    // shorter than the 2 s limit. The upper bound leaves room for start-up and for writing the
    // files.
    clock.start();
    download.start(QStringLiteral(SOBYTEX_CLI),
                   {u"download"_s, u"--port"_s, link, u"--speed"_s, u"4800"_s, u"--out"_s, out,
                    u"--raw"_s, m_dir.filePath(u"limited.bin"_s), u"--time-limit"_s, u"2"_s});
    QVERIFY(download.waitForFinished(20000));
    const qint64 took = clock.elapsed();
    panel.finish();
    const QString errors = QString::fromUtf8(download.readAllStandardError());
    QCOMPARE(download.exitCode(), 3);
    QVERIFY2(took >= 2000 && took < 10000, qPrintable(QString::number(took)));
    QVERIFY2(errors.contains(u"Прием остановлен: за 2 с (--time-limit) журнал не получен "
                             u"полностью"_s) &&
                 errors.contains(u"Записывается то, что получено: кадров 3."_s),
             qPrintable(errors));
    // Frames 0 to 2 take three sends, so more than four means that the bad frame 3 was sent at
    // least twice.
    QVERIFY(panel.simulator().sends() > 4);

    // The three frames that came are written, as a partial download is.
    QFile log(out);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().startsWith("20\r\n"));
    QFile rawFile(m_dir.filePath(u"limited.bin"_s));
    QVERIFY(rawFile.open(QIODevice::ReadOnly));
    const QByteArray kept = rawFile.readAll();
    QCOMPARE(kept.first(360), raw.first(360));
    QCOMPARE(kept.sliced(360), QByteArray(RawLog::Size - 360, '\0'));
    // No --report was given, and the report is then a .doc file.
    QVERIFY(QFileInfo::exists(m_dir.filePath(u"limited.doc"_s)));
}

void TestLinkPty::commandLineDownloadRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");

    const QString device = u"/nonexistent-sobytex/ttyUSB3"_s;
    // The only row that gets as far as opening a port: it ends with code 1 and a message of two
    // lines. The other rows are refused for their arguments, with code 2.
    QTest::newRow("no such device") << QStringList{u"--port"_s, device, u"--out"_s, u"x.mes"_s} << 1
                                    << NoAnswerMessage + u"\nНе удалось открыть порт "_s + device;
    QTest::newRow("no --out") << QStringList{u"--port"_s, u"sim"_s} << 2 << u"--out"_s;
    QTest::newRow("speed") << QStringList{u"--port"_s, u"sim"_s,     u"--out"_s,
                                          u"x.mes"_s,  u"--speed"_s, u"9600"_s}
                           << 2 << u"1200 или 4800"_s;
    QTest::newRow("report") << QStringList{u"--port"_s, u"sim"_s,      u"--out"_s,
                                           u"x.mes"_s,  u"--report"_s, u"pdf"_s}
                            << 2 << u"pdf"_s;
    // 0 and 86401 lie just outside the accepted range of 1 to 86400, and x is no number.
    for (const QString &limit : {u"0"_s, u"x"_s, u"86401"_s})
        QTest::addRow("time limit %s", qPrintable(limit))
            << QStringList{u"--port"_s, u"sim"_s, u"--out"_s, u"x.mes"_s, u"--time-limit"_s, limit}
            << 2 << u"--time-limit: нужно целое число секунд от 1 до 86400"_s;
}

void TestLinkPty::commandLineDownloadRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QProcess download;
    download.setWorkingDirectory(m_dir.path());
    download.start(QStringLiteral(SOBYTEX_CLI), QStringList{u"download"_s} + arguments);
    QVERIFY(download.waitForFinished(20000));
    const QString errors = QString::fromUtf8(download.readAllStandardError());
    QCOMPARE(download.exitCode(), exitCode);
    QVERIFY2(errors.contains(says), qPrintable(errors));
    // The rows pass x.mes as a relative name, which resolves in the working directory set above. A
    // refused command must not leave an output file there.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(u"x.mes"_s)));
}

// Creates a QCoreApplication without a GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestLinkPty)
#include "tst_link_pty.moc"
