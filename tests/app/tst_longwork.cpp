#include "app/LongWork.h"
#include "app/ReceptionEffects.h"
#include "common/ActionError.h"
#include "link/BytePort.h"
#include "link/ReceptionThread.h"

#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;
using Work = LongWorkOwner::Work;

namespace {

// A line that stays silent, slowly, so a reception runs until it is stopped.
class QuietPort : public BytePort {
public:
    void purge() override {}
    std::optional<quint8> readByte() override
    {
        QThread::msleep(20);
        return std::nullopt;
    }
    void writeByte(quint8) override {}
    void close() override {}
};

class NoView : public ReceptionView {
public:
    void progress(int, int, int) override {}
    void status(const QString &) override {}
    void message(const QString &) override {}
    void logReceived(const QByteArray &, int) override {}
};

class NoEffects : public ReceptionEffects {
public:
    void showProgress(int, int, int) override {}
    void showReceiving() override {}
    void showIdleButtons() override {}
    void enableSelectors() override {}
    void restoreCursor() override {}
    void showStatus(const QString &) override {}
    void showMessage(const QString &) override {}
    void decodeLog(const QByteArray &, int) override {}
};

} // namespace

Q_DECLARE_METATYPE(Work)

class TestLongWork : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runOnAWorker_data();
    void runOnAWorker();
    void receptionEffectsWhileOpening();
};

void TestLongWork::runOnAWorker_data()
{
    QTest::addColumn<Work>("kind");
    QTest::addColumn<bool>("fails");
    QTest::newRow("writing") << Work::Writing << false;
    QTest::newRow("writing fails") << Work::Writing << true;
    QTest::newRow("opening fails") << Work::Opening << true;
}

// The job runs off the window's thread under the hourglass with its progress in the bar; then
// the bar is at 0, the cursor back and what the job threw comes out. Opening lasts until Open is
// done, writing ends with the job.
void TestLongWork::runOnAWorker()
{
    QFETCH(Work, kind);
    QFETCH(bool, fails);

    QProgressBar bar;
    LongWorkOwner owner(&bar);
    bar.setValue(50);
    QList<int> values;
    bool busyThroughout = true;
    connect(&bar, &QProgressBar::valueChanged, &bar, [&](int value) {
        values << value;
        const QCursor *cursor = QApplication::overrideCursor();
        busyThroughout = busyThroughout && cursor && cursor->shape() == Qt::WaitCursor;
    });

    const QThread *window = QThread::currentThread();
    const QThread *ranOn = window;
    QString failure;
    try {
        owner.run(kind, [&](const LongWorkOwner::Progress &progress) {
            ranOn = QThread::currentThread();
            progress(30);
            progress(60);
            if (fails)
                throw ActionError(u"Файл не прочитан"_s);
        });
    } catch (const ActionError &e) {
        failure = e.message();
    }
    QVERIFY(ranOn != window);
    QCOMPARE(values, (QList<int>{0, 30, 60, 0}));
    QVERIFY(busyThroughout);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(failure, fails ? u"Файл не прочитан"_s : QString());
    QCOMPARE(owner.work(), kind == Work::Opening ? Work::Opening : Work::Idle);
    owner.openDone();
    QCOMPARE(owner.work(), Work::Idle);
}

// A reception's effects run at once while the window is idle, wait in order while Open has the
// tables (those that come while the held ones run included) and are dropped once it is stopped.
void TestLongWork::receptionEffectsWhileOpening()
{
    QProgressBar bar;
    LongWorkOwner owner(&bar);
    NoView view;
    owner.startReception(std::make_unique<NoEffects>(),
                         new ReceptionThread(std::make_unique<QuietPort>(), view, 1));
    QVERIFY(owner.receptionRunning() && owner.receptionLive());

    QStringList log;
    const auto effect = [&log](const QString &name) { return [&log, name] { log << name; }; };
    // As the reception delivers: from its thread, waiting until the window has taken the effect.
    const auto deliver = [&owner](std::function<void()> e) {
        QMetaObject::invokeMethod(
            &owner, [&owner, e] { owner.receptionEffect(e); }, Qt::BlockingQueuedConnection);
    };

    owner.receptionEffect(effect(u"idle"_s));
    QCOMPARE(log, QStringList{u"idle"_s});

    owner.run(Work::Opening, [&](const LongWorkOwner::Progress &) {
        // A message box among the held effects lets the reception go on meanwhile.
        deliver([&] {
            log << u"message"_s;
            owner.receptionEffect(effect(u"after the message"_s));
        });
        deliver(effect(u"status"_s));
    });
    QCOMPARE(log, QStringList{u"idle"_s});
    owner.openDone();
    QCOMPARE(log, (QStringList{u"idle"_s, u"message"_s, u"status"_s, u"after the message"_s}));
    owner.receptionEffect(effect(u"idle again"_s));
    QCOMPARE(log.last(), u"idle again"_s);

    log.clear();
    owner.run(Work::Opening, [&](const LongWorkOwner::Progress &) { deliver(effect(u"held"_s)); });
    owner.stopReception();
    QVERIFY(!owner.receptionLive());
    owner.receptionEffect(effect(u"after the stop"_s));
    owner.openDone();
    QVERIFY(log.isEmpty());

    owner.waitForReceptionEnd();
    QVERIFY(!owner.receptionRunning());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the ended thread
}

QTEST_MAIN(TestLongWork)
#include "tst_longwork.moc"
