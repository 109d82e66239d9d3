// The find bar of the event table and the report table, used as a person would: Ctrl+F, typing,
// F3 and Shift+F3, Esc; and over a million rows, searched away from the window's thread.
#include "support/FindWidget.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "app/Application.h"
#include "app/EventGrid.h"
#include "app/EventTableModel.h"
#include "app/FindBar.h"
#include "app/Main.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "filter/CriteriaPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The bar's text field, by its object name.
QLineEdit *findText(const FindBar &bar)
{
    return childNamed<QLineEdit>(bar, "FindText");
}

QList<QByteArray> encoded(std::initializer_list<const char16_t *> lines)
{
    QList<QByteArray> out;
    for (const char16_t *line : lines)
        out << Cp1251::encode(QStringView(line));
    return out;
}

// Matches of "тревога": 2:3, 2:5, 4:3; of "объект": rows 2, 4 and 5; alarms in rows 2 and 4.
const QList<QByteArray> &logLines()
{
    static const QList<QByteArray> lines = encoded({
        u"05.03.07*09:00:00*Включение питания:*пульт***",
        u"05.03.07*09:02:00*Тревога *объект*Тревога ШС:*пульт- - 3- - - - - *",
        u"06.03.07*10:01:00*Неисправность*система*Нет связи:*РПУ3*",
        u"07.03.07*11:00:00*Тревога *объект**РПД96*",
        u"08.03.07*12:00:00*Снят *объект**РПД5*",
    });
    return lines;
}

// Keys typed one by one, Cyrillic too (QTest::keyClicks takes Latin-1 only).
void type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

int mark(const QTableView *grid, int row, int column)
{
    return grid->model()->index(row, column).data(EventTableModel::FindRole).toInt();
}

struct Window {
    QTemporaryDir dir;
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form{prompts};

    Window()
    {
        form.show();
        form.activateWindow();
    }
    bool open(const QList<QByteArray> &lines, const QString &name = u"log.mes"_s)
    {
        const QString path = dir.filePath(name);
        if (!writeFile(path, logFileBytes(lines)))
            return false;
        prompts.files = {path};
        childNamed<QPushButton>(form, "LoadButton")->click();
        return form.events().rowCount() == lines.size() + 1;
    }
    FindBar *bar(QWidget *page) const { return page->findChild<FindBar *>(); }
};

} // namespace

class TestFindBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void findsAndMovesInTheEventTable();
    void reportTableHasItsOwnBar();
    void changedTableIsSearchedAgain();
    void millionRowsAreSearchedOffTheWindowThread();
};

void TestFindBar::initTestCase()
{
    SetUpApplication();
}

void TestFindBar::findsAndMovesInTheEventTable()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QVERIFY(w.open(logLines()));
    FindBar *bar = w.bar(childNamed<QWidget>(w.form, "TabSheet1"));
    QVERIFY(bar && bar->isHidden());
    QTableView *grid = childNamed<QTableView>(w.form, "StringGrid1");

    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QVERIFY(findText(*bar)->hasFocus());
    type(findText(*bar), u"ТРЕВОГА"_s);
    QTRY_VERIFY(!bar->searching());
    // The first match becomes the current cell, its row selected.
    QCOMPARE(bar->countText(), u"1 из 3"_s);
    QCOMPARE(grid->currentIndex(), grid->model()->index(1, 3));
    QVERIFY(grid->selectionModel()->isRowSelected(1, {}));

    // F3 onwards, round the end; Shift+F3 back round the start; Enter and Shift+Enter as they.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
        int column;
        const char16_t *count;
    } steps[] = {
        {Qt::Key_F3, Qt::NoModifier, 1, 5, u"2 из 3"},
        {Qt::Key_F3, Qt::NoModifier, 3, 3, u"3 из 3"},
        {Qt::Key_F3, Qt::NoModifier, 1, 3, u"1 из 3"},
        {Qt::Key_F3, Qt::ShiftModifier, 3, 3, u"3 из 3"},
        {Qt::Key_F3, Qt::ShiftModifier, 1, 5, u"2 из 3"},
        {Qt::Key_Return, Qt::NoModifier, 3, 3, u"3 из 3"},
        {Qt::Key_Return, Qt::ShiftModifier, 1, 5, u"2 из 3"},
    };
    for (const auto &step : steps) {
        QTest::keyClick(findText(*bar), step.key, step.modifiers);
        QCOMPARE(grid->currentIndex(), grid->model()->index(step.row, step.column));
        QCOMPARE(bar->countText(), QString::fromUtf16(step.count));
    }
    // F3 from the grid too; a cell chosen by hand counts as where to go on from.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, 1));
    QCOMPARE(bar->countText(), u"найдено: 3"_s);
    QTest::keyClick(grid, Qt::Key_F3);
    QCOMPARE(grid->currentIndex(), grid->model()->index(3, 3));

    // Every match marked, the current one apart, the rest not; the mark shows in the selected
    // row, where the selection would otherwise cover it.
    QCOMPARE(mark(grid, 3, 3), int(EventTableModel::CurrentMatch));
    QCOMPARE(mark(grid, 1, 3), int(EventTableModel::Match));
    QCOMPARE(mark(grid, 1, 5), int(EventTableModel::Match));
    QCOMPARE(mark(grid, 1, 4), int(EventTableModel::NoMatch));
    QCOMPARE(mark(grid, 3, 0), int(EventTableModel::NoMatch));
    QVERIFY(grid->model()->index(1, 5).data(Qt::BackgroundRole).value<QColor>().isValid());
    QVERIFY(!grid->model()->index(1, 4).data(Qt::BackgroundRole).isValid());
    QApplication::processEvents();
    const QImage shot = grid->viewport()->grab().toImage();
    const QRect current = grid->visualRect(grid->model()->index(3, 3));
    const QColor painted = shot.pixelColor(QPoint(current.right() - 4, current.center().y()) *
                                           shot.devicePixelRatio());
    // The style tints the focused cell a little; the selection's colour would be far off.
    const QColor orange = grid->model()->index(3, 3).data(Qt::BackgroundRole).value<QColor>();
    QVERIFY2(qAbs(painted.red() - orange.red()) < 40 &&
                 qAbs(painted.green() - orange.green()) < 40 &&
                 qAbs(painted.blue() - orange.blue()) < 40,
             qPrintable(painted.name()));

    // Typing on narrows from where the current cell is; a text found nowhere says so.
    findText(*bar)->setFocus();
    type(findText(*bar), u" ш"_s);
    QTRY_VERIFY(!bar->searching());
    QCOMPARE(bar->countText(), u"1 из 1"_s);
    QCOMPARE(grid->currentIndex(), grid->model()->index(1, 5));
    findText(*bar)->setText(u"пожар"_s);
    QTRY_VERIFY(!bar->searching());
    QCOMPARE(bar->countText(), u"не найдено"_s);
    QCOMPARE(mark(grid, 1, 5), int(EventTableModel::NoMatch));

    // Esc closes the bar, takes the marks away and gives the grid the focus.
    findText(*bar)->setText(u"объект"_s);
    QTRY_VERIFY(!bar->searching());
    QCOMPARE(mark(grid, 4, 4), int(EventTableModel::Match));
    QTest::keyClick(findText(*bar), Qt::Key_Escape);
    QVERIFY(bar->isHidden());
    QCOMPARE(mark(grid, 4, 4), int(EventTableModel::NoMatch));
    QVERIFY(grid->hasFocus());
    // F3 with the bar closed opens it again with the last text.
    QTest::keyClick(grid, Qt::Key_F3);
    QVERIFY(bar->isVisible());
    QCOMPARE(findText(*bar)->text(), u"объект"_s);
}

void TestFindBar::reportTableHasItsOwnBar()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    QVERIFY(w.open(logLines()));
    childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(1);
    childNamed<QCheckBox>(w.form, "ByEvent")->click();
    childNamed<QCheckBox>(w.form, "Alarm")->setChecked(true);
    childNamed<QPushButton>(w.form, "RunSearch")->click();
    QCOMPARE(childNamed<QTabWidget>(w.form, "PageControl1")->currentIndex(), 2);
    QCOMPARE(w.form.report().rowCount(), 3);

    auto *find = childNamed<QAction>(w.form, "Find");
    QCOMPARE(find->text(), u"На&йти ..."_s);
    find->trigger();
    FindBar *reportBar = w.bar(childNamed<QWidget>(w.form, "TabSheet3"));
    QVERIFY(reportBar->isVisible());
    QVERIFY(w.bar(childNamed<QWidget>(w.form, "TabSheet1"))->isHidden());
    findText(*reportBar)->setText(u"объект"_s);
    QTRY_VERIFY(!reportBar->searching());
    QCOMPARE(reportBar->countText(), u"1 из 2"_s);
    const QTableView *reportGrid = childNamed<QTableView>(w.form, "StringGrid2");
    QCOMPARE(reportGrid->currentIndex(), reportGrid->model()->index(0, 4));
    QCOMPARE(mark(childNamed<QTableView>(w.form, "StringGrid1"), 4, 4),
             int(EventTableModel::NoMatch));
}

void TestFindBar::changedTableIsSearchedAgain()
{
    Window w;
    QVERIFY(w.open(logLines()));
    FindBar *bar = w.bar(childNamed<QWidget>(w.form, "TabSheet1"));
    bar->open();
    findText(*bar)->setText(u"объект"_s);
    QTRY_VERIFY(!bar->searching());
    QCOMPARE(bar->matchCount(), 3);

    QVERIFY(w.open(encoded({u"09.03.07*08:00:00*Взят *объект1**РПД1*",
                            u"09.03.07*08:10:00*Снят *система**пульт*"}),
                   u"other.mes"_s));
    QTRY_VERIFY(!bar->searching());
    QCOMPARE(bar->matchCount(), 1);
    QCOMPARE(bar->countText(), u"1 из 1"_s);
    QCOMPARE(mark(childNamed<QTableView>(w.form, "StringGrid1"), 0, 4),
             int(EventTableModel::CurrentMatch));
    QCOMPARE(mark(childNamed<QTableView>(w.form, "StringGrid1"), 1, 4),
             int(EventTableModel::NoMatch));
}

void TestFindBar::millionRowsAreSearchedOffTheWindowThread()
{
    EventTable big;
    big.setRowCount(1);
    const QByteArray line = Cp1251::encode(u"01.01.07*00:00:00*Взят *объект17**РПД5*");
    big.reserve(1'000'001, line.size() * 1'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        big.appendEventLine(line);
    EventTableModel model(big);
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *grid = new QTableView(&page);
    SetUpEventGrid(*grid, model);
    auto *bar = new FindBar(*grid, model, big, &page);
    layout->addWidget(grid);
    layout->addWidget(bar);
    page.show();
    bar->open();
    QSignalSpy finished(bar, &FindBar::searchFinished);

    // Each text returns to the window at once: nothing is found or marked until the worker has
    // gone through the rows, and a newer text takes the place of the search under way.
    findText(*bar)->setText(u"0"_s);
    QVERIFY(bar->searching());
    QCOMPARE(bar->matchCount(), 0);
    QCOMPARE(bar->countText(), u"поиск..."_s);
    findText(*bar)->setText(u"ВЗЯТ"_s);
    QVERIFY(bar->searching());
    QCOMPARE(model.index(999'999, 3).data(EventTableModel::FindRole).toInt(),
             int(EventTableModel::NoMatch));

    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QTest::qWait(100); // a late answer to the replaced text would come now
    QCOMPARE(finished.count(), 1);
    QCOMPARE(bar->matchCount(), 1'000'000);
    QCOMPARE(bar->countText(), u"1 из 1000000"_s);
    QCOMPARE(model.index(999'999, 3).data(EventTableModel::FindRole).toInt(),
             int(EventTableModel::Match));
    QCOMPARE(model.index(999'999, 1).data(EventTableModel::FindRole).toInt(),
             int(EventTableModel::NoMatch));
    // Shift+F3 from the first match goes round to the last row.
    bar->findPrevious();
    QCOMPARE(grid->currentIndex(), model.index(999'999, 3));
    QCOMPARE(bar->countText(), u"1000000 из 1000000"_s);
}

QTEST_MAIN(TestFindBar)
#include "tst_findbar.moc"
