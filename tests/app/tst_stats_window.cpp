// "Сервис / Статистика ..." as a user meets it: over the event table and over the report, a
// click on a bar listing its events, the value under the pointer, the picture saved as PNG.
#include "stats/StatsFixture.h"
#include "support/FindWidget.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "app/Application.h"
#include "app/EventListDialog.h"
#include "app/HelpWindow.h"
#include "app/Main.h"
#include "app/StatsChart.h"
#include "app/StatsWindow.h"
#include "app/TopBars.h"
#include "common/UiLanguage.h"
#include "filter/CriteriaPanel.h"
#include "stats/EventStats.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The event lines a list shows, as the fixture writes them.
QStringList shownLines(const EventListDialog *list)
{
    // A click that opened no list yields this marker, so the comparison fails with a readable text
    // instead of reading through a null pointer.
    if (!list)
        return {u"<no list>"_s};
    QStringList lines;
    // Row 0 of an event table is not an event, so the loop starts at 1 and a table of 16 rows
    // gives 15 lines. The lines are stored as Windows-1251 bytes and decoded to compare with the
    // fixture's text.
    for (int r = 1; r < list->events().rowCount(); ++r)
        lines << Cp1251::decode(list->events().eventLine(r));
    return lines;
}

QString row(int n) // 1-based, as the fixture's comments count
{
    // row(4) reads StatsRows[3]. The number is not checked, so it must lie between 1 and the size
    // of the fixture.
    return QString::fromUtf16(StatsRows[n - 1]);
}

QString title(const QWidget *window, const char *name)
{
    // A null window or a missing label ends in a text such as "<no StatsTitle>", which names the
    // label in the failure message.
    const auto *label = window ? window->findChild<QLabel *>(QLatin1String(name)) : nullptr;
    return label ? label->text() : u"<no %1>"_s.arg(QLatin1String(name));
}

bool hasCyrillic(const QString &text)
{
    // Covers the Cyrillic block and its supplement, U+0400 to U+052F. An empty text counts as
    // having none.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x052F; });
}

// Every text the statistics window shows, each named by where it is: its own widgets' and
// what its chart and top lists paint.
QStringList shownTexts(const StatsWindow &window)
{
    // The order of collection is the same on every call for an unchanged window, which lets the
    // language test compare two whole lists. The prefixes are object names or fixed words, so they
    // stay the same in either language.
    QStringList texts{u"title: "_s + window.windowTitle()};
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts << label->objectName() + u": "_s + label->text();
    for (const QPushButton *button : window.findChildren<QPushButton *>())
        texts << button->objectName() + u": "_s + button->text();
    texts << u"status: "_s + window.statusText();
    // The caption, legend and bar names are painted rather than held by labels, so the widget
    // searches above would miss them.
    texts << u"caption: "_s + childNamed<StatsChart>(window, "StatsChart")->caption();
    for (int k = 0; k < KindCount; ++k)
        texts << u"legend: "_s + KindName(static_cast<EventKind>(k));
    for (const TopBars *bars : window.findChildren<TopBars *>()) {
        texts << bars->objectName() + u": "_s + SourceKindName(bars->source());
        for (const KeyCounts &k : bars->top())
            texts << bars->objectName() + u" bar: "_s + SourceLabel(bars->source(), k.key);
    }
    return texts;
}

} // namespace

// One main window, loaded with the fixture log in initTestCase, serves all the tests. Each test
// therefore has to leave it as the next expects it: statistics closed, the event table's tab in
// front, Russian texts. File names for a dialog are put into m_prompts.files before the click that
// opens it.
class TestStatsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void overTheEventTable();
    void clickShowsThoseEvents();
    void valueUnderThePointer();
    void overTheReport();
    void savePicture();
    void oneScaleUnderEachHeading();
    void readableAtItsLeast();
    void placedClearOfTheButtons();
    void helpKey();
    void switchesLanguageWhileOpen();

private:
    StatsWindow *openStatistics();

    QTemporaryDir m_dir;
    // Declared before m_form because the window is given these prompts; members are destroyed in
    // reverse order, so the window goes first.
    ScriptedPrompts m_prompts{ScriptedPrompts::Complain};
    std::unique_ptr<MainWindow> m_form;
};

void TestStatsWindow::initTestCase()
{
    SetUpApplication();
    QVERIFY(m_dir.isValid());
    const QString log = m_dir.filePath(u"fixture.mes"_s);
    QVERIFY(writeFile(log, logFileBytes(statsLines())));
    m_form = std::make_unique<MainWindow>(m_prompts, QDate(2007, 3, 15));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The load dialog is answered from this list, so it must be filled before the click.
    m_prompts.files = {log};
    childNamed<QPushButton>(*m_form, "LoadButton")->click();
    // The table has one row more than the log has events, for its row 0.
    QCOMPARE(m_form->events().rowCount(), int(std::size(StatsRows)) + 1);
    m_prompts.take();
}

StatsWindow *TestStatsWindow::openStatistics()
{
    // Opens the window through the menu action, so it takes whichever table is in front at that
    // moment. The result is null if no window came up or it was not exposed in time, and callers
    // check for that before using it.
    childNamed<QAction>(*m_form, "Statistics")->trigger();
    StatsWindow *window = m_form->statsWindow();
    if (window && QTest::qWaitForWindowExposed(window))
        return window;
    return nullptr;
}

void TestStatsWindow::overTheEventTable()
{
    StatsWindow *window = openStatistics();
    QVERIFY(window);
    QCOMPARE(title(window, "StatsTitle"), u"Статистика журнала событий"_s);
    // The expected figures come from the engine run directly on the fixture's table, without the
    // log file or the window in between.
    const EventStats expected = ComputeStats(statsTable());
    QCOMPARE(window->summary(), StatsSummary(expected));
    QCOMPARE(window->stats().events, 15);

    // 28 days fit as a bar each; the top lists are those of the engine.
    QCOMPARE(childNamed<StatsChart>(*window, "StatsChart")->timeline().span, BarSpan::Day);
    // The period runs from 05.03.2007 to 01.04.2007 with both ends counted: 27 days of March and
    // one of April make 28.
    QCOMPARE(childNamed<StatsChart>(*window, "StatsChart")->timeline().bars.size(), size_t(28));
    QCOMPARE(childNamed<StatsChart>(*window, "StatsChart")->caption(), u"События по дням"_s);
    QCOMPARE(window->topBars(SourceKind::Rpd, EventKind::Alarm)->top().size(), size_t(1));
    QCOMPARE(window->topBars(SourceKind::Zone, EventKind::Fault)->top().size(), size_t(1));
    QCOMPARE(window->topBars(SourceKind::Rpu, EventKind::Fault)->top().front().key, 3);

    // Narrow, the same days go into weeks, and the caption says so.
    StatsChart narrow(window->stats());
    narrow.resize(150, 300);
    narrow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&narrow));
    QCOMPARE(narrow.timeline().span, BarSpan::Week);
    // 05.03.2007 is a Monday, so the 28 days fill exactly four calendar weeks.
    QCOMPARE(narrow.timeline().bars.size(), size_t(4));
    QCOMPARE(narrow.caption(),
             u"События по неделям: за 28 дней столбец на каждый день не помещается"_s);
    window->close();
}

void TestStatsWindow::clickShowsThoseEvents()
{
    StatsWindow *window = openStatistics();
    QVERIFY(window);

    // A source's bar: РПД5's one alarm (row 4).
    TopBars *rpdAlarms = window->topBars(SourceKind::Rpd, EventKind::Alarm);
    // barRect is in the list widget's own coordinates, which is also what mouseClick expects, so
    // no mapping is needed.
    QTest::mouseClick(rpdAlarms, Qt::LeftButton, {}, rpdAlarms->barRect(0).center().toPoint());
    const EventListDialog *list = window->eventList();
    QVERIFY(list);
    QCOMPARE(title(list, "StatsEventListTitle"), u"РПД5, тревоги: 1 событие"_s);
    QCOMPARE(shownLines(list), QStringList{row(4)});
    QTableView *grid = childNamed<QTableView>(*list, "StatsEventGrid");
    QVERIFY(grid);
    // The grid's model counts events alone, unlike the event table behind it, which would give 2
    // here for its extra row 0.
    QCOMPARE(grid->model()->rowCount(), 1);

    // Objects with one alarm each go in key order, object3 then object17 (row 3).
    TopBars *objectAlarms = window->topBars(SourceKind::Object, EventKind::Alarm);
    QTest::mouseClick(objectAlarms, Qt::LeftButton, {},
                      objectAlarms->barRect(1).center().toPoint());
    QCOMPARE(title(window->eventList(), "StatsEventListTitle"), u"объект17, тревоги: 1 событие"_s);
    QCOMPARE(shownLines(window->eventList()), QStringList{row(3)});

    // A day's segment: the arming of 06.03.2007; above the stack: the whole day.
    StatsChart *chart = childNamed<StatsChart>(*window, "StatsChart");
    // Bars count from 0 at 05.03.2007, so bar 1 is 06.03.2007. The null check matters because the
    // centre of an empty rectangle would send the click to a corner of the chart.
    const QRectF arming = chart->segmentRect(1, EventKind::Arming);
    QVERIFY(!arming.isNull());
    QTest::mouseClick(chart, Qt::LeftButton, {}, arming.center().toPoint());
    QCOMPARE(title(window->eventList(), "StatsEventListTitle"),
             u"06.03.2007, взятие и снятие: 2 события"_s);
    QCOMPARE(shownLines(window->eventList()), (QStringList{row(6), row(7)}));
    // Three pixels above the top of the stack, still in that day's column, no segment is hit, so
    // the click stands for the day as a whole: rows 4 to 7 instead of the arming rows 6 and 7.
    const QRectF day = chart->barRect(1);
    QTest::mouseClick(chart, Qt::LeftButton, {},
                      QPoint(qRound(day.center().x()), qRound(day.top()) - 3));
    QCOMPARE(shownLines(window->eventList()), (QStringList{row(4), row(5), row(6), row(7)}));

    // An empty day lists nothing.
    EventListDialog *before = window->eventList();
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->barRect(10).center().toPoint());
    QCOMPARE(window->eventList(), before);
    window->close();
}

void TestStatsWindow::valueUnderThePointer()
{
    StatsWindow *window = openStatistics();
    QVERIFY(window);
    StatsChart *chart = childNamed<StatsChart>(*window, "StatsChart");
    const QPoint at = chart->segmentRect(1, EventKind::Arming).center().toPoint();
    // The tooltip event is sent directly, so the test depends neither on the real pointer nor on
    // the hover delay. It carries the position twice, within the widget and on the screen.
    QHelpEvent help(QEvent::ToolTip, at, chart->mapToGlobal(at));
    QApplication::sendEvent(chart, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(),
             u"06.03.2007: 4 события\nтревоги - 1\nнеисправности - 1\nвзятие и снятие - 2"_s);

    TopBars *zones = window->topBars(SourceKind::Zone, EventKind::Fault);
    const QPoint bar = zones->barRect(0).center().toPoint();
    QHelpEvent onBar(QEvent::ToolTip, bar, zones->mapToGlobal(bar));
    QApplication::sendEvent(zones, &onBar);
    // The chart's tooltip may still be up here, so waiting for visibility would prove nothing; the
    // wait is for the new text.
    QTRY_COMPARE(QToolTip::text(), u"КТС: 1 событие\nнеисправности - 1"_s);
    // The tooltip is shared by the whole application, so it is taken down before the next test.
    QToolTip::hideText();
    window->close();
}

void TestStatsWindow::overTheReport()
{
    // The filter's arming and disarming: rows 6 and 14.
    auto *tabs = childNamed<QTabWidget>(*m_form, "PageControl1");
    auto *panel = childNamed<CriteriaPanel>(*m_form, "Panel1");
    tabs->setCurrentIndex(1);
    childNamed<QCheckBox>(*panel, "ByEvent")->click();
    childNamed<QCheckBox>(*panel, "OffLine")->click();
    childNamed<QPushButton>(*panel, "RunSearch")->click();
    // The search brings the report's tab to the front, and that is what makes the statistics
    // opened next cover the report instead of the event table.
    QCOMPARE(tabs->currentWidget(), childNamed<QWidget>(*m_form, "TabSheet3"));

    StatsWindow *window = openStatistics();
    QVERIFY(window);
    QCOMPARE(title(window, "StatsTitle"), u"Статистика отчета (результат фильтра)"_s);
    QCOMPARE(window->stats().events, 2);
    // Events without a date still count in the totals: both rows are arming events, although row
    // 14 has no date and appears below as the one undated event.
    QCOMPARE(window->stats().totals[static_cast<size_t>(EventKind::Arming)], 2);
    QCOMPARE(window->stats().undated, 1);
    TopBars *rpd = window->topBars(SourceKind::Rpd, EventKind::Alarm);
    QVERIFY(rpd->top().empty());
    window->close();

    // Back on the event table, the whole log again.
    tabs->setCurrentIndex(0);
    window = openStatistics();
    QVERIFY(window);
    QCOMPARE(window->stats().events, 15);
    window->close();
}

void TestStatsWindow::savePicture()
{
    StatsWindow *window = openStatistics();
    QVERIFY(window);
    const QString path = m_dir.filePath(u"статистика.png"_s);
    // Two answers for two clicks, used in order: the first path can be written, the second lies in
    // a folder that does not exist and makes the saving fail.
    m_prompts.files = {path, m_dir.filePath(u"no-such-folder/x.png"_s)};
    childNamed<QPushButton>(*window, "SavePicture")->click();
    QCOMPARE(m_prompts.saveDialogs.last().title, u"Сохранить рисунок статистики"_s);
    QCOMPARE(window->statusText(),
             u"Рисунок сохранен в файл «%1»"_s.arg(QDir::toNativeSeparators(path)));
    const QImage image(path);
    QVERIFY(!image.isNull());
    // The picture is saved in device pixels while widget sizes are in logical ones. At a ratio of
    // 1.5 a widget of 600 by 400 gives an image of 900 by 600.
    const double ratio = window->devicePixelRatioF();
    QCOMPARE(image.size(),
             (QSizeF(childNamed<QWidget>(*window, "StatsPicture")->size()) * ratio).toSize());
    // Drawn, not blank: the alarm colour is in it.
    bool red = false;
    // Every second pixel each way is enough to meet a filled bar, and the scan ends at the first
    // match. The colour has to match exactly, so blended edge pixels do not count.
    for (int y = 0; y < image.height() && !red; y += 2) {
        for (int x = 0; x < image.width() && !red; x += 2)
            red = image.pixelColor(x, y) == KindColor(EventKind::Alarm);
    }
    QVERIFY(red);

    childNamed<QPushButton>(*window, "SavePicture")->click();
    QCOMPARE(m_prompts.errors.size(), 1);
    QVERIFY2(m_prompts.errors.first().startsWith(u"Рисунок не сохранен"_s),
             qPrintable(m_prompts.errors.first()));
    // The failed attempt must also clear the status line, or the earlier "saved" text would stand
    // there as if it were about this file.
    QCOMPARE(window->statusText(), QString());
    window->close();
}

void TestStatsWindow::oneScaleUnderEachHeading()
{
    // Every list under a heading draws an event as long as the others do: object3 and object17
    // with one alarm each as long as РПД5's one, the zones' lists beside them likewise.
    StatsWindow *window = openStatistics();
    QVERIFY(window);
    for (EventKind kind : {EventKind::Alarm, EventKind::Fault}) {
        // Pixels per event, gathered over the four lists under one heading. If two alarms are
        // drawn 80 pixels long and one alarm 40, both give 40 and the scale is shared.
        QList<double> perEvent;
        for (SourceKind source :
             {SourceKind::Object, SourceKind::Zone, SourceKind::Rpd, SourceKind::Rpu}) {
            const TopBars *bars = window->topBars(source, kind);
            for (int i = 0; i < int(bars->top().size()); ++i) {
                const int n = bars->top()[size_t(i)].counts[size_t(kind)];
                perEvent << bars->barRect(i).width() / n;
            }
        }
        // With fewer than two values there is nothing to compare, and with none the iterators
        // below could not be read.
        QVERIFY(perEvent.size() >= 2);
        const auto [least, most] = std::minmax_element(perEvent.begin(), perEvent.end());
        // Less than one pixel of difference is allowed, which leaves room for rounding in the
        // lists' layout.
        QVERIFY2(*most - *least < 1.0, qPrintable(u"%1 .. %2"_s.arg(*least).arg(*most)));
    }
    window->close();
}

void TestStatsWindow::readableAtItsLeast()
{
    // Made as small as it goes on a desk's screen: the day chart some lines of text high, every
    // name of the top lists whole before its bar, nothing to scroll.
    StatsWindow *window = openStatistics();
    QVERIFY(window);
    // Qt holds a resize to the minimum size, so asking for 1 by 1 gives the smallest window a user
    // can reach. The layout must have settled before anything is measured, hence the event
    // processing.
    window->resize(1, 1);
    QApplication::processEvents();
    QCOMPARE(window->size(), window->minimumSize());
    const int line = window->fontMetrics().height();
    const StatsChart *chart = childNamed<StatsChart>(*window, "StatsChart");
    QVERIFY2(chart->height() >= line * 12, qPrintable(QString::number(chart->height())));
    for (SourceKind source :
         {SourceKind::Object, SourceKind::Zone, SourceKind::Rpd, SourceKind::Rpu}) {
        for (EventKind kind : {EventKind::Alarm, EventKind::Fault}) {
            const TopBars *bars = window->topBars(source, kind);
            for (int i = 0; i < int(bars->top().size()); ++i) {
                const QString name = SourceLabel(source, bars->top()[size_t(i)].key);
                // The name is measured in the list's own font and must be narrower than the space
                // to the left of its bar, or the two would overlap.
                QVERIFY2(bars->fontMetrics().horizontalAdvance(name) < bars->barRect(i).left(),
                         qPrintable(name));
                QVERIFY(bars->barRect(i).right() < bars->width());
            }
        }
    }
    const auto *scroll = childNamed<QAbstractScrollArea>(*window, "StatsScroll");
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    window->close();
}

void TestStatsWindow::placedClearOfTheButtons()
{
    // Beside the main window where the screen leaves room for it, else over the tables; never
    // over the buttons, always on the screen.
    const QRect screen = m_form->screen()->availableGeometry();
    // The button's parent stands for the whole panel of buttons that has to stay uncovered.
    const QWidget *buttons = childNamed<QPushButton>(*m_form, "ReadButton")->parentWidget();
    // Three places for the main window: at the left edge with the free space on its right, near
    // the right edge with it on the left, and a quarter of the way in, where a small screen may
    // leave room on neither side.
    for (const QPoint &at : {QPoint(0, 40), QPoint(screen.width() - m_form->width() - 20, 40),
                             QPoint(screen.width() / 4, 60)}) {
        m_form->move(at);
        // The move has to be handled before the statistics open, because their place depends on
        // where the main window stands.
        QApplication::processEvents();
        StatsWindow *window = openStatistics();
        QVERIFY(window);
        // A child's geometry is relative to its parent, while the frame of a window is in screen
        // coordinates, so the panel is mapped before the two are compared.
        const QRect panel(buttons->mapToGlobal(QPoint(0, 0)), buttons->size());
        const QRect stats = window->frameGeometry();
        QVERIFY2(screen.contains(stats), qPrintable(u"%1,%2"_s.arg(at.x()).arg(at.y())));
        QVERIFY2(!stats.intersects(panel), qPrintable(u"%1,%2"_s.arg(at.x()).arg(at.y())));
        // Either side counts as roomy when it is wider than the smallest statistics window plus 8
        // pixels: with a minimum of 700 it takes more than 708. Without such room the window may
        // cover the tables, and just the two checks above apply.
        const bool roomBeside =
            screen.right() - m_form->frameGeometry().right() > window->minimumWidth() + 8 ||
            m_form->frameGeometry().left() > window->minimumWidth() + 8;
        if (roomBeside)
            QVERIFY(!stats.intersects(m_form->frameGeometry()));
        window->close();
    }
}

void TestStatsWindow::helpKey()
{
    // F1 in the statistics opens the page about them; Esc closes the window.
    StatsWindow *window = openStatistics();
    QVERIFY(window);
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_F1);
    HelpWindow *help = m_form->helpWindow();
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(help->currentPage(), QUrl(u"qrc:/help/stats.html"_s));
    help->close();
    // The pointer turns null when the window is deleted, so the wait below shows that Esc destroys
    // the window rather than just hiding it. The plain pointer must not be used after that.
    QPointer<StatsWindow> open = window;
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!open);
}

// The open window follows the language menu at once, and comes back to its Russian texts exactly.
void TestStatsWindow::switchesLanguageWhileOpen()
{
    StatsWindow *window = openStatistics();
    QVERIFY(window);
    // The language holds for the whole application and a failed check returns early, so a guard
    // restores Russian on every way out; the other tests compare Russian texts.
    const auto backToRussian = qScopeGuard([] { UseUiLanguage(UiLanguage::Russian); });
    // The file name is Latin on purpose, since the path appears in the status line and would
    // otherwise fail the search for Cyrillic. Saving first gives that line a text that has to
    // change language too.
    const QString path = m_dir.filePath(u"picture.png"_s);
    m_prompts.files = {path};
    childNamed<QPushButton>(*window, "SavePicture")->click();
    const QStringList russian = shownTexts(*window);
    QVERIFY(russian.contains(u"StatsTitle: Статистика журнала событий"_s));
    QVERIFY(russian.contains(u"MostAlarms: Больше всего тревог"_s));
    QVERIFY(russian.contains(u"SavePicture: Сохранить рисунок ..."_s));
    QVERIFY(russian.contains(u"status: Рисунок сохранен в файл «%1»"_s.arg(native(path))));

    childNamed<QAction>(*m_form, "EnglLang")->trigger();
    QTRY_COMPARE(window->windowTitle(), u"Statistics"_s);
    const QStringList english = shownTexts(*window);
    for (const QString &text : english)
        QVERIFY2(!hasCyrillic(text), qPrintable(text));
    // Equal counts show that the switch neither dropped nor added a text, which the search for
    // leftover Cyrillic alone would not notice.
    QCOMPARE(english.size(), russian.size());
    // The kinds in the summary add up to all the events: 4 + 1 + 2 + 1 + 3 + 4 = 15, the undated
    // one included.
    for (const QString &text :
         {u"StatsTitle: Statistics of the event log"_s, u"MostAlarms: Most alarms"_s,
          u"MostFaults: Most faults"_s, u"SavePicture: Save picture ..."_s, u"CloseStats: Close"_s,
          u"StatsHint: A click on a bar shows its events."_s,
          u"status: Picture saved to the file \"%1\""_s.arg(native(path)),
          u"caption: Events by day"_s, u"legend: Arming and disarming"_s,
          u"StatsSummary: Period: 05.03.2007 to 01.04.2007 (28 days). 15 events in all: "
          u"alarms - 4, fires - 1, faults - 2, restorals - 1, arming and disarming - 3, "
          u"other - 4. No date: 1 event."_s})
        QVERIFY2(english.contains(text), qPrintable(text));

    childNamed<QAction>(*m_form, "RusLang")->trigger();
    QTRY_COMPARE(window->windowTitle(), u"Статистика"_s);
    // Compares the whole list, order included, so a single text left in English or rebuilt
    // differently fails here.
    QCOMPARE(shownTexts(*window), russian);
    window->close();
}

QTEST_MAIN(TestStatsWindow)
#include "tst_stats_window.moc"
