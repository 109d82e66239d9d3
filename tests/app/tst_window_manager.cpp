// The statistics window under a real window manager (with-window-manager.sh: Xvfb and openbox):
// opened beside the main window or over its tables, never over its buttons, and behind the main
// window once that is clicked, as a window of its own and not a dialog kept above it.
#include "stats/StatsFixture.h"
#include "support/FindWidget.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "app/Application.h"
#include "app/Main.h"
#include "app/StatsWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The manager's stacking order of its windows, bottom first.
QList<quint64> stacking()
{
    QProcess xprop;
    xprop.start(u"xprop"_s, {u"-root"_s, u"_NET_CLIENT_LIST_STACKING"_s});
    if (!xprop.waitForFinished(10000))
        return {};
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    QList<quint64> windows;
    const qsizetype hash = out.indexOf(u'#');
    for (const QString &id : out.mid(hash + 1).split(u',', Qt::SkipEmptyParts))
        windows << id.trimmed().toULongLong(nullptr, 16);
    return windows;
}

// The point where a real click lands: through the X server, as a user's would.
bool clickAt(const QPoint &global)
{
    return QProcess::execute(u"xdotool"_s,
                             {u"mousemove"_s, u"--sync"_s, QString::number(global.x()),
                              QString::number(global.y()), u"click"_s, u"1"_s}) == 0;
}

bool above(quint64 upper, quint64 lower)
{
    const QList<quint64> order = stacking();
    return order.contains(upper) && order.contains(lower) &&
           order.indexOf(upper) > order.indexOf(lower);
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void statisticsBesideAndBehind_data();
    void statisticsBesideAndBehind();

private:
    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts{ScriptedPrompts::Complain};
    std::unique_ptr<MainWindow> m_form;
};

void TestWindowManager::initTestCase()
{
    SetUpApplication();
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X display with a window manager: run through with-window-manager.sh");
    QVERIFY(m_dir.isValid());
    const QString log = m_dir.filePath(u"fixture.mes"_s);
    QVERIFY(writeFile(log, logFileBytes(statsLines())));
    m_form = std::make_unique<MainWindow>(m_prompts, QDate(2007, 3, 15));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_prompts.files = {log};
    childNamed<QPushButton>(*m_form, "LoadButton")->click();
    QCOMPARE(m_form->events().rowCount(), int(std::size(StatsRows)) + 1);
    m_prompts.take();
}

void TestWindowManager::statisticsBesideAndBehind_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("atLeft"); // else at the right edge, when not maximised
    QTest::newRow("at the left, room on the right") << false << true;
    QTest::newRow("at the right, room on the left") << false << false;
    QTest::newRow("maximised") << true << true;
}

void TestWindowManager::statisticsBesideAndBehind()
{
    QFETCH(bool, maximized);
    QFETCH(bool, atLeft);
    MainWindow &form = *m_form;
    const QRect screen = form.screen()->availableGeometry();
    if (maximized) {
        form.showMaximized();
        QTRY_VERIFY(form.isMaximized());
    } else {
        form.showNormal();
        // Narrow enough to leave the statistics room beside it on this screen.
        form.resize(form.minimumWidth(), form.height());
        QApplication::processEvents();
        const int frame = form.frameGeometry().width() - form.width();
        form.move(atLeft ? screen.left() : screen.right() + 1 - form.width() - frame, screen.top());
        QTRY_VERIFY(!form.isMaximized());
    }
    QTest::qWait(300); // the manager's own moves and resizes
    form.activateWindow();
    QTRY_VERIFY(form.isActiveWindow());

    childNamed<QAction>(form, "Statistics")->trigger();
    StatsWindow *stats = form.statsWindow();
    QVERIFY(stats);
    QVERIFY(QTest::qWaitForWindowExposed(stats));
    QTest::qWait(300);
    QTRY_VERIFY(above(stats->winId(), form.winId()));

    // Within the screen's free area, clear of the buttons; beside the main window where there
    // is room for it.
    const QWidget *side = childNamed<QPushButton>(form, "ReadButton")->parentWidget();
    const QRect buttons(side->mapToGlobal(QPoint(0, 0)), side->size());
    const QRect placed = stats->frameGeometry();
    const QRect main = form.frameGeometry();
    qInfo("main %d,%d %dx%d, statistics %d,%d %dx%d", main.x(), main.y(), main.width(),
          main.height(), placed.x(), placed.y(), placed.width(), placed.height());
    QVERIFY(screen.adjusted(-1, -1, 1, 1).contains(placed));
    QVERIFY(!placed.intersects(buttons));
    if (!maximized)
        QVERIFY(!placed.intersects(main));

    // A click on the main window (its version label, beside the buttons) brings it in front.
    const QLabel *version = childNamed<QLabel>(*form.centralWidget(), "Label1");
    QVERIFY(clickAt(version->mapToGlobal(version->rect().center())));
    QTRY_VERIFY(form.isActiveWindow());
    QTRY_VERIFY(above(form.winId(), stats->winId()));
    stats->close();
}

QTEST_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
