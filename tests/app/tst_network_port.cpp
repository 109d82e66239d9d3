/*
 * Takes the window's network port through a user's steps: host, port and protocol typed in the
 * dialog become an address, the address becomes the chosen entry of the port list, and the Read
 * button downloads through it. A modal window holds up the code that opened it, so a test arms
 * onNextModal before the action, and the answer then runs from a timer inside the modal's own
 * event loop. The downloaded events are compared with the same raw bytes decoded directly. The
 * trace test puts a simulated panel in place of the port and reads back the file the download
 * leaves.
 */
#include "link/LinkFixtures.h"
#include "link/PanelOnPty.h"
#include "link/Ser2net.h"

#include "app/Main.h"
#include "app/NetworkPortDialog.h"
#include "app/WidgetPrompts.h"
#include "common/EventTable.h"
#include "decode/DecodeRawLog.h"
#include "link/WireTrace.h"
#include "sim/DemoLog.h"
#include "sim/SimulatedPanelPort.h"
#include "support/FindWidget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace LinkFixtures;

namespace {

QString screenshotPath(const QString &name)
{
    // Saving a picture does not create folders, so the folder is made first; mkpath also succeeds
    // when it already exists.
    QDir().mkpath(QStringLiteral(SOBYTEX_SCREENSHOT_DIR));
    return QStringLiteral(SOBYTEX_SCREENSHOT_DIR "/") + name;
}

// Runs answer on the next modal widget that comes up, once.
void onNextModal(std::function<void(QWidget *)> answer)
{
    // The timer has no parent and frees itself once it has met a modal widget. Follow each call
    // with an action that opens one, or it goes on polling and answers whichever modal comes next.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            // Stopped before answer runs, because answer may process events and a further tick
            // would answer a second time. The deletion is deferred since this code is running from
            // the timer's own signal.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

} // namespace

// The window's network port: the dialog, and a download through the real ser2net chosen with it
// as a user would.
class TestNetworkPort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogMakesAddresses_data();
    void dialogMakesAddresses();
    void downloadThroughSer2netFromTheWindow();
    void traceItemWritesEachDownload();
};

void TestNetworkPort::dialogMakesAddresses_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("address"); // empty: OK disabled

    // Protocol index 0 gives the rfc2217 scheme and 1 gives tcp. The spaces around the host are
    // typed on purpose: they must not reach the address, while a space inside it makes the host
    // invalid.
    QTest::newRow("RFC 2217") << u" 192.168.1.20 "_s << 4001 << 0
                              << u"rfc2217://192.168.1.20:4001"_s;
    QTest::newRow("raw TCP by name") << u"moxa-7"_s << 950 << 1 << u"tcp://moxa-7:950"_s;
    // The colons of an IPv6 host would run into the one before the port, so the dialog has to add
    // the brackets itself.
    QTest::newRow("IPv6 without brackets") << u"fe80::7"_s << 23 << 1 << u"tcp://[fe80::7]:23"_s;
    QTest::newRow("empty host") << u""_s << 23 << 0 << QString();
    QTest::newRow("a space in the host") << u"a b"_s << 23 << 0 << QString();
    QTest::newRow("a path") << u"h/x"_s << 23 << 0 << QString();
}

void TestNetworkPort::dialogMakesAddresses()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(int, protocol);
    QFETCH(QString, address);

    NetworkPortDialog dialog;
    childNamed<QLineEdit>(dialog, "NetworkHost")->setText(host);
    childNamed<QSpinBox>(dialog, "NetworkPort")->setValue(port);
    childNamed<QComboBox>(dialog, "NetworkProtocol")->setCurrentIndex(protocol);
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Ok)->isEnabled(), !address.isEmpty());
    QCOMPARE(dialog.address() ? dialog.address()->text() : QString(), address);
    // The problem text is empty in two cases: the address is good, or nothing has been typed yet.
    // So "" disables OK without a complaint, while "a b" disables it and shows one.
    QCOMPARE(childNamed<QLabel>(dialog, "NetworkProblem")->text().isEmpty(),
             !address.isEmpty() || host.isEmpty());
}

void TestNetworkPort::downloadThroughSer2netFromTheWindow()
{
    if (!Ser2net::available())
        QSKIP("ser2net is not installed (script/bootstrap installs it)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(u"panel"_s);
    const QByteArray raw = DemoLog::make(21, 1400);
    PanelOnPty panel(link, raw, PanelSimulator::Options());
    Ser2net server(dir.filePath(u"s2n.yaml"_s), link, true);
    QVERIFY(server.listening());
    panel.serve(60000);

    // The window needs the prompts when it is built, and the prompts need the window as their
    // parent, so the two are tied in two steps. Declared first, the prompts also outlive the
    // window.
    WidgetPrompts prompts(nullptr);
    MainWindow form(prompts, QDate(2026, 12, 19));
    prompts.setParent(&form);
    form.setReceptionPause(1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // "Сетевой порт ..." chosen in the list opens the dialog; its address then comes in the list.
    auto *ports = childNamed<QComboBox>(form, "PortNumber");
    const int ask = ports->findText(u"Сетевой порт ..."_s);
    QVERIFY(ask >= 0);
    // A failed QVERIFY inside the lambda leaves just the lambda, not the test. This flag is set at
    // its end, so checking it below shows that every step in the dialog was reached.
    bool filled = false;
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<NetworkPortDialog *>(modal);
        QVERIFY(dialog);
        childNamed<QLineEdit>(*dialog, "NetworkHost")->setText(u"127.0.0.1"_s);
        childNamed<QSpinBox>(*dialog, "NetworkPort")->setValue(server.port());
        childNamed<QComboBox>(*dialog, "NetworkProtocol")->setCurrentIndex(0);
        QVERIFY(dialog->grab().save(screenshotPath(u"network-port-dialog.png"_s)));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        filled = true;
    });
    // Setting the index from code does not emit activated, which QComboBox keeps for a user's
    // choice, so the signal is emitted by hand.
    ports->setCurrentIndex(ask);
    Q_EMIT ports->activated(ask);
    QVERIFY(filled);
    const QString address = u"rfc2217://127.0.0.1:%1"_s.arg(server.port());
    QCOMPARE(ports->currentText(), address);

    QString message;
    onNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        message = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    childNamed<QPushButton>(form, "ReadButton")->click();
    // Waits for both the end of the reception and the answered message box, since the message is
    // compared right after.
    QTRY_VERIFY_WITH_TIMEOUT(!form.receptionRunning() && !message.isEmpty(), 60000);
    QVERIFY(form.grab().save(screenshotPath(u"network-download.png"_s)));
    QCOMPARE(message, u"Прием журнала событий успешно завершен. Всего 1400 событий."_s);
    // The reference is the same raw log decoded without any transfer, so a byte lost or changed on
    // the way shows up as a differing line.
    EventTable expected;
    DecodeRawLog(expected, raw, 1400);
    QCOMPARE(form.events().rowCount(), expected.rowCount());
    for (int row = 0; row < expected.rowCount(); ++row)
        QCOMPARE(form.events().eventLine(row), expected.eventLine(row));
    panel.finishWithin(3000);
    QVERIFY(panel.simulator().succeeded());

    // Cancelling the dialog goes back to the port chosen before it.
    onNextModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    // Looked up again because the list has changed since the first search and the entry may have
    // moved.
    const int askAgain = ports->findText(u"Сетевой порт ..."_s);
    ports->setCurrentIndex(askAgain);
    Q_EMIT ports->activated(askAgain);
    QCOMPARE(ports->currentText(), address);
}

void TestNetworkPort::traceItemWritesEachDownload()
{
    // The documents folder of the test mode, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                           u"/Sobytex-LK обмен"_s;
    // Files left by an earlier run would break the count of exactly one trace file below.
    QDir(folder).removeRecursively();

    WidgetPrompts prompts(nullptr);
    MainWindow form(prompts, QDate(2026, 12, 19));
    prompts.setParent(&form);
    form.setReceptionPause(1);
    const QByteArray raw = DemoLog::make(22, 30);
    // Whatever entry the list has chosen, the download reads these 30 demo events from a simulated
    // panel, so no device or server is needed.
    form.setPortFactory([raw](const PortEntry &, int) -> std::unique_ptr<BytePort> {
        return std::make_unique<SimulatedPanelPort>(raw, PanelSimulator::Options(), 5);
    });
    form.show();
    auto *trace = childNamed<QAction>(form, "WireTrace");
    QVERIFY(trace->isCheckable() && !trace->isChecked());
    QVERIFY(trace->statusTip().contains(QDir::toNativeSeparators(folder)));
    // The trace is off at first, as just checked, and has to be switched on before the download
    // starts for a file to be written.
    trace->trigger();

    onNextModal([](QWidget *modal) { qobject_cast<QMessageBox *>(modal)->accept(); });
    childNamed<QPushButton>(form, "ReadButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form.receptionRunning() && !QApplication::activeModalWidget(), 20000);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(QDir(folder).filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.startsWith("# Sobytex-LK wire trace 1\n# port "));
    QString error;
    const std::optional<QList<WireTrace::Burst>> bursts = WireTrace::parse(text, &error);
    QVERIFY2(bursts, qPrintable(error));
    // A frame may be split over several bursts, so the panel's bytes are joined before the search.
    // Frame k is built from raw bytes k * 120 to k * 120 + 119; for k = 1 these are 120 to 239.
    QByteArray fromPanel;
    for (const WireTrace::Burst &burst : *bursts) {
        if (burst.fromPanel)
            fromPanel += burst.bytes;
    }
    // Every frame the panel sent is in the trace (with the line's echo of the acknowledgements).
    for (int k = 0; k < Frame::countFor(30); ++k)
        QVERIFY(fromPanel.contains(
            PanelSimulator::buildFrame(QByteArrayView(raw).sliced(k * 120, 120))));
    QDir(folder).removeRecursively();
}

QTEST_MAIN(TestNetworkPort)
#include "tst_network_port.moc"
