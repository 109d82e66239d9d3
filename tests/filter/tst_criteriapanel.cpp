/*
 * Drives the filter criteria panel as a user would, clicking its boxes and reading back which
 * controls became enabled, checked or selected. A new panel, dated 5 March 2007, is shown before
 * each test and destroyed after it, so no test inherits clicks from another. Controls are looked
 * up by object name through small helpers, which makes those names part of what is tested. Further
 * tests cover the contents of the lists, the criteria the panel hands out, the dates it takes back
 * and the layout at a fixed size.
 */
#include "filter/CriteriaPanel.h"
#include "support/FindWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The panel's controls by their designer names.
QCheckBox *box(const CriteriaPanel &panel, const char *name)
{
    return childNamed<QCheckBox>(panel, name);
}
QComboBox *list(const CriteriaPanel &panel, const char *name)
{
    return childNamed<QComboBox>(panel, name);
}
QLabel *label(const CriteriaPanel &panel, const char *name)
{
    return childNamed<QLabel>(panel, name);
}
QPushButton *runButton(const CriteriaPanel &panel)
{
    return childNamed<QPushButton>(panel, "RunSearch");
}

// Clicks the box where its indicator is, as the user would.
void click(QCheckBox *box)
{
    // Without a position QTest clicks the middle of the widget. A layout can stretch a check box
    // well past its caption, and a click out there does not toggle it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// What a snapshot remembers of one widget. The defaulted comparison lets two whole snapshots be
// compared with ==.
struct ControlState {
    bool enabled;
    bool checked;
    int item;
    bool operator==(const ControlState &) const = default;
};

// Records the state of the panel's named descendants, keyed by object name. Widgets that share a
// name share one entry, and the last one visited wins.
std::map<QString, ControlState> snapshot(const CriteriaPanel &panel)
{
    std::map<QString, ControlState> states;
    for (QWidget *w : panel.findChildren<QWidget *>()) {
        // Unnamed widgets would all land on the same empty key.
        if (w->objectName().isEmpty())
            continue;
        const auto *box = qobject_cast<QCheckBox *>(w);
        const auto *list = qobject_cast<QComboBox *>(w);
        // Fields that do not apply get fixed values, false for a widget that is no check box and 0
        // for one that is no combo box, so they never cause a difference.
        states[w->objectName()] = {w->isEnabled(), box && box->isChecked(),
                                   list ? list->currentIndex() : 0};
    }
    return states;
}

// The names come back in the order of the given list, not in the order of the clicks, so expected
// lists must follow that order too.
QStringList checkedOf(const QList<QCheckBox *> &boxes)
{
    QStringList names;
    for (QCheckBox *b : boxes) {
        if (b->isChecked())
            names.append(b->objectName());
    }
    return names;
}

// The event type boxes, in the order that checkedOf() then reports them.
QList<QCheckBox *> typeBoxes(const CriteriaPanel &p)
{
    return {box(p, "OnLine"),    box(p, "OffLine"),        box(p, "Alarm"),
            box(p, "Fire"),      box(p, "DisrepairPower"), box(p, "RecoverPower"),
            box(p, "Damage"),    box(p, "RecoverDamage"),  box(p, "RCBlock"),
            box(p, "RecoverRC"), box(p, "NoConnect"),      box(p, "RecoverConnect")};
}

} // namespace

class TestCriteriaPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_panel.reset(); }

    void startUpState();
    void startUpDates_data();
    void startUpDates();
    void listsAndCaptions();
    void systemGroupChains();
    void objectGroupChains();
    void typeBoxesRestartOnOnLine();
    void runSearchFollowsCategories();
    void periodAndCodes();
    void serviceBoxesChangeNothingElse();
    void criteriaAndShownDates();
    void looksTidyAtTabSize();

private:
    // Owned by the test object; init() makes it and cleanup() deletes it around each test function
    // and each data row.
    std::unique_ptr<CriteriaPanel> m_panel;
};

void TestCriteriaPanel::init()
{
    // The fixed date gives known start items: day item 4, month item 2 and year item 1, which
    // criteriaAndShownDates() expects.
    m_panel = std::make_unique<CriteriaPanel>(QDate(2007, 3, 5));
    m_panel->resize(960, 420);
    m_panel->show();
    // Once the window is exposed the layout has given the boxes their sizes, and click() works out
    // its position from the height of the box.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void TestCriteriaPanel::startUpState()
{
    const CriteriaPanel &p = *m_panel;
    for (QCheckBox *b : p.findChildren<QCheckBox *>())
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
    // The complete set of enabled controls at the start: the five category boxes and seven
    // captions. The loop below compares in both directions, so a control that is wrongly enabled
    // fails just as one that is wrongly disabled, and the RunSearch button has to be disabled.
    const QList<QWidget *> enabled = {
        box(p, "BySystem"),      box(p, "ByObject"),    box(p, "ByDate"),
        box(p, "ByEvent"),       box(p, "ByConfirm"),   label(p, "PromptLabel"),
        label(p, "ShowLabel"),   label(p, "Label7"),    label(p, "Label8"),
        label(p, "PeriodLabel"), label(p, "TypeLabel"), label(p, "ConfirmLabel")};
    for (QWidget *w : p.findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || !w->objectName().at(0).isLetter())
            continue;
        // Combo boxes bring inner widgets of their own; the comparison is limited to the four
        // kinds of control named here.
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QLabel *>(w) || qobject_cast<QPushButton *>(w))
            QVERIFY2(w->isEnabled() == enabled.contains(w), qPrintable(w->objectName()));
    }
    // The first list of a pair starts at its first item and the second at its last, so a range
    // nobody has touched covers everything, for example 1 to 999.
    QCOMPARE(list(p, "Object1")->currentText(), QStringLiteral("1"));
    QCOMPARE(list(p, "Object2")->currentText(), QStringLiteral("999"));
    QCOMPARE(list(p, "Rpd1")->currentText(), QStringLiteral("01"));
    QCOMPARE(list(p, "Rpd2")->currentText(), QStringLiteral("96"));
    QCOMPARE(list(p, "zone1")->currentText(), QStringLiteral("все номера"));
    QCOMPARE(list(p, "kod1")->currentText(), QStringLiteral("01"));
    QCOMPARE(list(p, "kod2")->currentText(), QStringLiteral("32"));
    QCOMPARE(p.objectName(), QStringLiteral("Panel1"));
}

void TestCriteriaPanel::startUpDates_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("yearItem");
    // The year item is the year less 2006, so 2007 gives 1 and 2099 gives 93.
    QTest::newRow("2007") << QDate(2007, 3, 5) << u"05"_s << u"03"_s << 1;
    QTest::newRow("2026") << QDate(2026, 12, 31) << u"31"_s << u"12"_s << 20;
    QTest::newRow("2099") << QDate(2099, 1, 1) << u"01"_s << u"01"_s << 93;
    // A year outside 2006 to 2099 leaves the year lists with nothing selected, index -1, while day
    // and month are still preset.
    QTest::newRow("before the lists") << QDate(2005, 6, 15) << u"15"_s << u"06"_s << -1;
    QTest::newRow("after the lists") << QDate(2100, 2, 28) << u"28"_s << u"02"_s << -1;
}

void TestCriteriaPanel::startUpDates()
{
    QFETCH(QDate, today);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(int, yearItem);
    // The date is a constructor argument, so each row needs a panel of its own instead of m_panel.
    const CriteriaPanel p(today);
    QCOMPARE(list(p, "DateFrom")->currentText(), day);
    QCOMPARE(list(p, "DateTo")->currentText(), day);
    QCOMPARE(list(p, "MonthFrom")->currentText(), month);
    QCOMPARE(list(p, "MonthTo")->currentText(), month);
    QCOMPARE(list(p, "YearFrom")->currentIndex(), yearItem);
    QCOMPARE(list(p, "YearTo")->currentIndex(), yearItem);
    // With nothing selected there is no year text to compare.
    if (yearItem >= 0)
        QCOMPARE(list(p, "YearFrom")->currentText(), QString::number(today.year()));
}

void TestCriteriaPanel::listsAndCaptions()
{
    const CriteriaPanel &p = *m_panel;
    struct List {
        QComboBox *box;
        int count;
        const char16_t *first;
        const char16_t *last;
    };
    // The expected length and both end items of each list. The years run from 2006 to 2099, which
    // makes 94 items, and zone1 has one item for all numbers followed by the eight single ones.
    const List lists[] = {
        {list(p, "Object1"), 999, u"1", u"999"},
        {list(p, "Object2"), 999, u"1", u"999"},
        {list(p, "Rpd1"), 96, u"01", u"96"},
        {list(p, "Rpd2"), 96, u"01", u"96"},
        {list(p, "kod1"), 32, u"01", u"32"},
        {list(p, "kod2"), 32, u"01", u"32"},
        {list(p, "DateFrom"), 31, u"01", u"31"},
        {list(p, "DateTo"), 31, u"01", u"31"},
        {list(p, "MonthFrom"), 12, u"01", u"12"},
        {list(p, "MonthTo"), 12, u"01", u"12"},
        {list(p, "YearFrom"), 94, u"2006", u"2099"},
        {list(p, "YearTo"), 94, u"2006", u"2099"},
        {list(p, "zone1"), 9, u"все номера", u"только 8-й"},
    };
    for (const List &l : lists) {
        QCOMPARE(l.box->count(), l.count);
        QCOMPARE(l.box->itemText(0), QString::fromUtf16(l.first));
        QCOMPARE(l.box->itemText(l.count - 1), QString::fromUtf16(l.last));
        QVERIFY2(!l.box->isEditable(), qPrintable(l.box->objectName()));
    }
    // In a number list item n holds n + 1, so item 16 is "17". zone1 differs because its item 0
    // means all numbers: there item 3 is the 3rd.
    QCOMPARE(list(p, "Object1")->itemText(16), QStringLiteral("17"));
    QCOMPARE(list(p, "YearFrom")->itemText(1), QStringLiteral("2007"));
    QCOMPARE(list(p, "zone1")->itemText(3), QStringLiteral("только 3-й"));

    // The captions whose blanks and quotation marks are easy to lose.
    QCOMPARE(label(p, "PromptLabel")->text(),
             QStringLiteral("Задайте критерии фильтра на события журнала. "));
    QCOMPARE(box(p, "BySystem")->text(), QStringLiteral("события \"системные\""));
    QCOMPARE(box(p, "ByObject")->text(), QStringLiteral("события \"объектовые\""));
    QCOMPARE(label(p, "Label7")->text(), QStringLiteral("\"системные\""));
    QCOMPARE(box(p, "Damage")->text(), QStringLiteral("вскрытие "));
    QCOMPARE(label(p, "ToObject")->text(), QStringLiteral("по "));
    QCOMPARE(label(p, "ToCode")->text(), QStringLiteral("по "));
    QCOMPARE(box(p, "ObjOut")->text(), QStringLiteral("Объект исключен из обслужив."));
    QCOMPARE(box(p, "ExtModule")->text(), QStringLiteral("Модуль расширения (МР)"));
    QCOMPARE(runButton(p)->text(), QStringLiteral("Выполнить"));
    QCOMPARE(label(p, "p3")->text(), QStringLiteral("-"));
}

void TestCriteriaPanel::systemGroupChains()
{
    CriteriaPanel &p = *m_panel;
    const QList<QCheckBox *> units = {box(p, "Rpu1"), box(p, "Rpu2"), box(p, "Rpu3"),
                                      box(p, "Rpu4")};
    click(box(p, "Rpu1")); // disabled: nothing happens
    QVERIFY(!box(p, "Rpu1")->isChecked());

    click(box(p, "BySystem"));
    // Checking the category enables both of its boxes but checks Pult alone. The Rpu1 to Rpu4
    // boxes stay disabled until Rpu itself is checked.
    QVERIFY(box(p, "Pult")->isEnabled() && box(p, "Pult")->isChecked());
    QVERIFY(box(p, "Rpu")->isEnabled() && !box(p, "Rpu")->isChecked());
    QVERIFY(!box(p, "Rpu1")->isEnabled());

    click(box(p, "Rpu"));
    QCOMPARE(checkedOf(units), QStringList{u"Rpu1"_s});
    for (QCheckBox *b : units)
        QVERIFY(b->isEnabled());
    // Rpu1 was checked by Rpu, so this click clears it while Rpu3 and Rpu4 are added. Rpu1 is a
    // starting choice and not a forced one.
    click(box(p, "Rpu3"));
    click(box(p, "Rpu1"));
    click(box(p, "Rpu4"));
    QCOMPARE(checkedOf(units), (QStringList{u"Rpu3"_s, u"Rpu4"_s}));
    // Turning Rpu off and on forgets the choice of Rpu3 and Rpu4 and starts again from Rpu1.
    click(box(p, "Rpu"));
    click(box(p, "Rpu"));
    QCOMPARE(checkedOf(units), QStringList{u"Rpu1"_s});

    // Pult is cleared by hand first, so that the last check of this test can tell "checked again"
    // from "restored to what it was".
    click(box(p, "Pult"));
    click(box(p, "BySystem")); // through Rpu as well
    for (QCheckBox *b : QList<QCheckBox *>{box(p, "Pult"), box(p, "Rpu"), box(p, "Rpu1"),
                                           box(p, "Rpu2"), box(p, "Rpu3"), box(p, "Rpu4")})
        QVERIFY2(!b->isEnabled() && !b->isChecked(), qPrintable(b->objectName()));
    click(box(p, "BySystem"));
    QVERIFY(box(p, "Pult")->isChecked()); // checked again, whatever it was before
}

void TestCriteriaPanel::objectGroupChains()
{
    CriteriaPanel &p = *m_panel;
    // The captions belong to the range as much as the lists do and have to be enabled and disabled
    // with them.
    const QList<QWidget *> objectRange = {list(p, "Object1"), list(p, "Object2"),
                                          label(p, "FromObject"), label(p, "ToObject")};
    const QList<QWidget *> rpdRange = {list(p, "Rpd1"), list(p, "Rpd2"), label(p, "FromRpd"),
                                       label(p, "ToRpd")};

    click(box(p, "ByObject"));
    // The category checks Object, and that in turn enables the object range. The other boxes are
    // offered unchecked, so their own lists stay disabled.
    QVERIFY(box(p, "Object")->isEnabled() && box(p, "Object")->isChecked());
    for (QWidget *w : objectRange)
        QVERIFY(w->isEnabled());
    for (QCheckBox *b :
         {box(p, "Rpd"), box(p, "zone"), box(p, "ObjOut"), box(p, "ObjIn"), box(p, "ExtModule")})
        QVERIFY2(b->isEnabled() && !b->isChecked(), qPrintable(b->objectName()));
    for (QWidget *w : rpdRange)
        QVERIFY(!w->isEnabled());
    QVERIFY(!list(p, "zone1")->isEnabled());

    click(box(p, "Object"));
    for (QWidget *w : objectRange)
        QVERIFY(!w->isEnabled());
    // No box inside the category is checked now, yet the button stays enabled: it follows the
    // category boxes, not the ones below them.
    QVERIFY(runButton(p)->isEnabled());

    click(box(p, "Rpd"));
    click(box(p, "zone"));
    for (QWidget *w : rpdRange)
        QVERIFY(w->isEnabled());
    QVERIFY(list(p, "zone1")->isEnabled());
    // Both items differ from the start item 0, otherwise the checks at the end could not tell a
    // kept entry from a reset one.
    list(p, "Rpd1")->setCurrentIndex(4);
    list(p, "zone1")->setCurrentIndex(3);

    // One service box is checked as well, to show that clearing the category clears it too.
    click(box(p, "ObjIn"));
    click(box(p, "ByObject")); // through Object, Rpd and zone as well
    for (QCheckBox *b : {box(p, "Object"), box(p, "Rpd"), box(p, "zone"), box(p, "ObjOut"),
                         box(p, "ObjIn"), box(p, "ExtModule")})
        QVERIFY2(!b->isEnabled() && !b->isChecked(), qPrintable(b->objectName()));
    for (QWidget *w : objectRange + rpdRange)
        QVERIFY(!w->isEnabled());
    QVERIFY(!list(p, "zone1")->isEnabled());
    QCOMPARE(list(p, "Rpd1")->currentIndex(), 4); // disabling keeps the entries
    QCOMPARE(list(p, "zone1")->currentIndex(), 3);
    // ByObject was the last category that was checked.
    QVERIFY(!runButton(p)->isEnabled());
}

void TestCriteriaPanel::typeBoxesRestartOnOnLine()
{
    CriteriaPanel &p = *m_panel;
    const QList<QCheckBox *> types = typeBoxes(p);
    click(box(p, "ByEvent"));
    QCOMPARE(checkedOf(types), QStringList{u"OnLine"_s});
    for (QCheckBox *b : types)
        QVERIFY(b->isEnabled());
    click(box(p, "Alarm"));
    click(box(p, "Fire"));
    // This clears OnLine, which ByEvent had checked. The other two stay, so types can be combined
    // without it.
    click(box(p, "OnLine"));
    QCOMPARE(checkedOf(types), (QStringList{u"Alarm"_s, u"Fire"_s}));
    click(box(p, "ByEvent"));
    for (QCheckBox *b : types)
        QVERIFY2(!b->isEnabled() && !b->isChecked(), qPrintable(b->objectName()));
    // The earlier choice of Alarm and Fire is not remembered.
    click(box(p, "ByEvent"));
    QCOMPARE(checkedOf(types), QStringList{u"OnLine"_s});
}

void TestCriteriaPanel::runSearchFollowsCategories()
{
    CriteriaPanel &p = *m_panel;
    click(box(p, "ByDate"));
    QVERIFY(runButton(p)->isEnabled());
    click(box(p, "ByDate"));
    QVERIFY(!runButton(p)->isEnabled());

    // Two categories overlap here and are released in either order. After the third click ByDate
    // has just been cleared but ByConfirm still holds, so a button that copied the state of the
    // last clicked box would fail.
    click(box(p, "ByDate"));
    click(box(p, "ByConfirm"));
    click(box(p, "ByDate"));
    QVERIFY(runButton(p)->isEnabled());
    click(box(p, "ByDate"));
    click(box(p, "ByConfirm"));
    QVERIFY(runButton(p)->isEnabled());
    click(box(p, "ByDate"));
    QVERIFY(!runButton(p)->isEnabled());
}

void TestCriteriaPanel::periodAndCodes()
{
    CriteriaPanel &p = *m_panel;
    const QList<QWidget *> period = {
        list(p, "DateFrom"), list(p, "MonthFrom"), list(p, "YearFrom"),  list(p, "DateTo"),
        list(p, "MonthTo"),  list(p, "YearTo"),    label(p, "FromTime"), label(p, "ToTime"),
        label(p, "Day1"),    label(p, "Month1"),   label(p, "Year1"),    label(p, "Day2"),
        label(p, "Month2"),  label(p, "Year2"),    label(p, "p1"),       label(p, "p2"),
        label(p, "p3"),      label(p, "p4"),       label(p, "p5")};
    const QList<QWidget *> codes = {list(p, "kod1"), list(p, "kod2"), label(p, "CodeLabel"),
                                    label(p, "FromCode"), label(p, "ToCode")};
    click(box(p, "ByDate"));
    for (QWidget *w : period)
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    // The period must not bring the code range with it; each category enables its own controls.
    for (QWidget *w : codes)
        QVERIFY(!w->isEnabled());
    click(box(p, "ByConfirm"));
    for (QWidget *w : codes)
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    click(box(p, "ByDate"));
    click(box(p, "ByConfirm"));
    for (QWidget *w : period + codes)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // The heading of the group stays enabled with the period off, as it is at start-up.
    QVERIFY(label(p, "PeriodLabel")->isEnabled());
}

void TestCriteriaPanel::serviceBoxesChangeNothingElse()
{
    CriteriaPanel &p = *m_panel;
    click(box(p, "ByObject"));
    for (QCheckBox *b : {box(p, "ObjOut"), box(p, "ObjIn"), box(p, "ExtModule")}) {
        // The boxes are not cleared between rounds, so from the second round on this snapshot
        // already holds the earlier ones as checked.
        auto before = snapshot(p);
        click(b);
        auto after = snapshot(p);
        // operator[] adds an entry with false for a name the map lacks, so a missing box fails
        // here instead of passing unnoticed.
        QVERIFY(after[b->objectName()].checked);
        // Takes back the one change that is expected; whatever difference remains is a side effect
        // of the click.
        after[b->objectName()].checked = false;
        QVERIFY2(before == after, qPrintable(b->objectName()));
    }
}

void TestCriteriaPanel::criteriaAndShownDates()
{
    CriteriaPanel &p = *m_panel;
    // Some flags checked below are never clicked here, because the chains set them: BySystem
    // checks Pult, Rpu checks Rpu1, ByObject checks Object and ByEvent checks OnLine.
    click(box(p, "BySystem"));
    click(box(p, "Rpu"));
    click(box(p, "ByObject"));
    click(box(p, "Rpd"));
    click(box(p, "zone"));
    click(box(p, "ByConfirm"));
    click(box(p, "ByEvent"));
    click(box(p, "RecoverRC"));
    // These are item indexes, not the numbers shown: 11 is object 12, and 2 is "03" in Rpd2 and
    // kod1. In zone1 item 8 is the 8th zone.
    list(p, "Object1")->setCurrentIndex(11);
    list(p, "Rpd2")->setCurrentIndex(2);
    list(p, "zone1")->setCurrentIndex(8);
    list(p, "kod1")->setCurrentIndex(2);

    FilterCriteria c = p.criteria();
    QVERIFY(c.bySystem && c.byObject && c.byConfirm && c.byEvent && !c.byDate);
    QVERIFY(c.pult && c.rpu && c.rpu1 && !c.rpu2);
    QVERIFY(c.object && c.rpd && c.zone && !c.objOut);
    QCOMPARE(c.object1, 11);
    // Lists that were not touched report their start items, 998 for "999" here and 31 for "32" in
    // codeTo.
    QCOMPARE(c.object2, 998);
    QCOMPARE(c.rpd2, 2);
    QCOMPARE(c.zone1, 8);
    QCOMPARE(c.codeFrom, 2);
    QCOMPARE(c.codeTo, 31);
    QVERIFY(c.onLine && c.recoverRC && !c.alarm);
    // The dates are filled in even though the period is unchecked.
    QCOMPARE(c.dateFrom, 4);
    QCOMPARE(c.monthFrom, 2);
    QCOMPARE(c.yearFrom, 1);

    // Only the end date changes, so the unchanged start day below shows that showDates() writes
    // back what it was given. The lists are disabled at this point and still take the new items.
    c.dateTo = 14;
    c.monthTo = 11;
    c.yearTo = 93;
    p.showDates(c);
    QCOMPARE(list(p, "DateTo")->currentText(), QStringLiteral("15"));
    QCOMPARE(list(p, "MonthTo")->currentText(), QStringLiteral("12"));
    QCOMPARE(list(p, "YearTo")->currentText(), QStringLiteral("2099"));
    QCOMPARE(list(p, "DateFrom")->currentText(), QStringLiteral("05"));
}

// Checks that the panel fits into 960 by 420 pixels without overlaps. The categories are clicked
// before Rpu, Rpd and zone, which are disabled and ignore clicks until their category is checked.
void TestCriteriaPanel::looksTidyAtTabSize()
{
    CriteriaPanel &p = *m_panel;
    // Everything enabled, so the picture shows the panel in use.
    for (QCheckBox *b :
         {box(p, "BySystem"), box(p, "ByObject"), box(p, "ByDate"), box(p, "ByEvent"),
          box(p, "ByConfirm"), box(p, "Rpu"), box(p, "Rpd"), box(p, "zone")})
        click(b);
    const QSize tab(960, 420);
    const QSize needed = p.minimumSizeHint();
    p.setFixedSize(tab);
    // Lets pending layout work finish, so that the picture and the rectangles below show the final
    // geometry.
    QCoreApplication::processEvents();
    // The picture is saved before the size and overlap checks, so it is there to look at when one
    // of them fails.
    const QString path = QDir::current().filePath(QStringLiteral("criteria-panel.png"));
    QVERIFY(p.grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));

    QVERIFY2(needed.width() <= tab.width() && needed.height() <= tab.height(),
             qPrintable(QStringLiteral("needs %1x%2").arg(needed.width()).arg(needed.height())));

    // Every control lies inside the panel, and none covers another.
    QList<QWidget *> controls;
    for (QWidget *w : p.findChildren<QWidget *>()) {
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QLabel *>(w) || qobject_cast<QPushButton *>(w))
            controls.append(w);
    }
    QList<QRect> rects;
    for (QWidget *w : controls) {
        // A widget's own position is relative to its parent, which need not be the panel, so it is
        // mapped to panel coordinates before rectangles are compared.
        const QRect r(w->mapTo(&p, QPoint(0, 0)), w->size());
        QVERIFY2(p.rect().contains(r), qPrintable(w->objectName()));
        // The rectangles keep the order of the controls, and the message below uses the same index
        // in both lists.
        rects.append(r);
    }
    for (qsizetype i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 takes each pair once and never a control with itself. Controls that
        // merely touch pass: one covering x 0 to 9 does not intersect one that begins at 10.
        for (qsizetype j = i + 1; j < rects.size(); ++j)
            QVERIFY2(!rects[i].intersects(rects[j]),
                     qPrintable(controls[i]->objectName() + u" / "_s + controls[j]->objectName()));
    }
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestCriteriaPanel)
#include "tst_criteriapanel.moc"
