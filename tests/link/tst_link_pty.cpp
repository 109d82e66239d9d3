#include "LinkFixtures.h"
#include "link/SerialBytePort.h"
#include "sim/DemoLog.h"
#include "sim/PtyPanel.h"

#include <QTemporaryDir>

#include <thread>

using namespace LinkFixtures;

namespace {

// The simulated panel serving one transfer on a pseudo-terminal, on a thread of its own.
class PanelOnPty {
public:
    PanelOnPty(const QString &link, const QByteArray &raw, const PanelSimulator::Options &options)
        : m_simulator(raw, options)
    {
        QString error;
        m_pty = PtyPanel::create(link, &error);
        if (!m_pty)
            qFatal("%s", qPrintable(error));
    }
    ~PanelOnPty() { finish(); }

    void serve()
    {
        m_thread = std::thread([this] { m_served = m_pty->serve(m_simulator, &m_stop, 10000); });
    }
    bool finish()
    {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
        }
        return m_served;
    }
    const PanelSimulator &simulator() const { return m_simulator; }
    const PtyPanel &pty() const { return *m_pty; }

private:
    PanelSimulator m_simulator;
    std::unique_ptr<PtyPanel> m_pty;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    bool m_served = false;
};

// The program's side: the real serial port, opened by the reception on this thread.
struct Reception {
    QStringList log;
    RecordingView view{log};
    TComThread::End end = TComThread::End::None;

    void run(const QString &device, int readTimeoutMs)
    {
        SerialBytePort port(SerialBytePort::Settings{device, 4800, readTimeoutMs, 10});
        TComThread thread(port, view, 0);
        thread.Execute();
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
    void linkPathThatIsAFileIsLeftAlone();

private:
    QTemporaryDir m_dir;
};

void TestLinkPty::initTestCase()
{
#ifndef Q_OS_UNIX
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
    QCOMPARE(QFileInfo(link).symLinkTarget(), panel.pty().device());
    panel.serve();

    Reception reception;
    reception.run(link, 110);

    QVERIFY(panel.finish());
    QCOMPARE(reception.end, TComThread::End::Success);
    QCOMPARE(panel.simulator().framesAcknowledged(), 16);
    QCOMPARE(reception.view.received, 145);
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
    options.silentAfter = 2;
    PanelOnPty panel(link, raw, options);
    panel.serve();

    Reception reception;
    reception.run(link, 2); // 500 silent reads pass quickly

    QVERIFY(panel.finish());
    QCOMPARE(reception.end, TComThread::End::Partial);
    QCOMPARE(reception.view.received, 20);
    QCOMPARE(reception.view.raw.first(360), raw.first(360));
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
    QCOMPARE(reception.end, TComThread::End::NoAnswer);
    QCOMPARE(reception.log.last(), u"message "_s + NoAnswerMessage);
    QCOMPARE(reception.view.handOvers, 0);
}

void TestLinkPty::linkPathThatIsAFileIsLeftAlone()
{
    const QString path = m_dir.filePath(u"not-a-link"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    QString error;
    QVERIFY(!PtyPanel::create(path, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep"));
}

QTEST_GUILESS_MAIN(TestLinkPty)
#include "tst_link_pty.moc"
