#include "filter/CriteriaPanel.h"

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

// Clicks the box where its indicator is, as the user would.
void click(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

struct ControlState {
    bool enabled;
    bool checked;
    int item;
    bool operator==(const ControlState &) const = default;
};

std::map<QString, ControlState> snapshot(const CriteriaPanel &panel)
{
    std::map<QString, ControlState> states;
    for (QWidget *w : panel.findChildren<QWidget *>()) {
        if (w->objectName().isEmpty())
            continue;
        const auto *box = qobject_cast<QCheckBox *>(w);
        const auto *list = qobject_cast<QComboBox *>(w);
        states[w->objectName()] = {w->isEnabled(), box && box->isChecked(),
                                   list ? list->currentIndex() : 0};
    }
    return states;
}

QStringList checkedOf(const QList<QCheckBox *> &boxes)
{
    QStringList names;
    for (QCheckBox *b : boxes) {
        if (b->isChecked())
            names.append(b->objectName());
    }
    return names;
}

QList<QCheckBox *> typeBoxes(const CriteriaPanel &p)
{
    return {p.OnLine, p.OffLine,       p.Alarm,   p.Fire,      p.DisrepairPower, p.RecoverPower,
            p.Damage, p.RecoverDamage, p.RCBlock, p.RecoverRC, p.NoConnect,      p.RecoverConnect};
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
    std::unique_ptr<CriteriaPanel> m_panel;
};

void TestCriteriaPanel::init()
{
    m_panel = std::make_unique<CriteriaPanel>(QDate(2007, 3, 5));
    m_panel->resize(960, 420);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void TestCriteriaPanel::startUpState()
{
    const CriteriaPanel &p = *m_panel;
    for (QCheckBox *b : p.findChildren<QCheckBox *>())
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
    const QList<QWidget *> enabled = {p.BySystem,    p.ByObject,    p.ByDate,    p.ByEvent,
                                      p.ByConfirm,   p.PromptLabel, p.ShowLabel, p.SystemLabel,
                                      p.ObjectLabel, p.PeriodLabel, p.TypeLabel, p.ConfirmLabel};
    for (QWidget *w : p.findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || !w->objectName().at(0).isLetter())
            continue;
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QLabel *>(w) || qobject_cast<QPushButton *>(w))
            QVERIFY2(w->isEnabled() == enabled.contains(w), qPrintable(w->objectName()));
    }
    QCOMPARE(p.Object1->currentText(), QStringLiteral("1"));
    QCOMPARE(p.Object2->currentText(), QStringLiteral("999"));
    QCOMPARE(p.Rpd1->currentText(), QStringLiteral("01"));
    QCOMPARE(p.Rpd2->currentText(), QStringLiteral("96"));
    QCOMPARE(p.zone1->currentText(), QStringLiteral("все номера"));
    QCOMPARE(p.CodeFrom->currentText(), QStringLiteral("01"));
    QCOMPARE(p.CodeTo->currentText(), QStringLiteral("32"));
    QCOMPARE(p.objectName(), QStringLiteral("Panel1"));
}

void TestCriteriaPanel::startUpDates_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("yearItem");
    QTest::newRow("2007") << QDate(2007, 3, 5) << u"05"_s << u"03"_s << 1;
    QTest::newRow("2026") << QDate(2026, 12, 31) << u"31"_s << u"12"_s << 20;
    QTest::newRow("2099") << QDate(2099, 1, 1) << u"01"_s << u"01"_s << 93;
    QTest::newRow("before the lists") << QDate(2005, 6, 15) << u"15"_s << u"06"_s << -1;
    QTest::newRow("after the lists") << QDate(2100, 2, 28) << u"28"_s << u"02"_s << -1;
}

void TestCriteriaPanel::startUpDates()
{
    QFETCH(QDate, today);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(int, yearItem);
    const CriteriaPanel p(today);
    QCOMPARE(p.DateFrom->currentText(), day);
    QCOMPARE(p.DateTo->currentText(), day);
    QCOMPARE(p.MonthFrom->currentText(), month);
    QCOMPARE(p.MonthTo->currentText(), month);
    QCOMPARE(p.YearFrom->currentIndex(), yearItem);
    QCOMPARE(p.YearTo->currentIndex(), yearItem);
    if (yearItem >= 0)
        QCOMPARE(p.YearFrom->currentText(), QString::number(today.year()));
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
    const List lists[] = {
        {p.Object1, 999, u"1", u"999"},
        {p.Object2, 999, u"1", u"999"},
        {p.Rpd1, 96, u"01", u"96"},
        {p.Rpd2, 96, u"01", u"96"},
        {p.CodeFrom, 32, u"01", u"32"},
        {p.CodeTo, 32, u"01", u"32"},
        {p.DateFrom, 31, u"01", u"31"},
        {p.DateTo, 31, u"01", u"31"},
        {p.MonthFrom, 12, u"01", u"12"},
        {p.MonthTo, 12, u"01", u"12"},
        {p.YearFrom, 94, u"2006", u"2099"},
        {p.YearTo, 94, u"2006", u"2099"},
        {p.zone1, 9, u"все номера", u"только 8-й"},
    };
    for (const List &l : lists) {
        QCOMPARE(l.box->count(), l.count);
        QCOMPARE(l.box->itemText(0), QString::fromUtf16(l.first));
        QCOMPARE(l.box->itemText(l.count - 1), QString::fromUtf16(l.last));
        QVERIFY2(!l.box->isEditable(), qPrintable(l.box->objectName()));
    }
    QCOMPARE(p.Object1->itemText(16), QStringLiteral("17"));
    QCOMPARE(p.YearFrom->itemText(1), QStringLiteral("2007"));
    QCOMPARE(p.zone1->itemText(3), QStringLiteral("только 3-й"));

    // The captions whose blanks and quotation marks are easy to lose.
    QCOMPARE(p.PromptLabel->text(),
             QStringLiteral("Задайте критерии фильтра на события журнала. "));
    QCOMPARE(p.BySystem->text(), QStringLiteral("события \"системные\""));
    QCOMPARE(p.ByObject->text(), QStringLiteral("события \"объектовые\""));
    QCOMPARE(p.SystemLabel->text(), QStringLiteral("\"системные\""));
    QCOMPARE(p.Damage->text(), QStringLiteral("вскрытие "));
    QCOMPARE(p.ToObject->text(), QStringLiteral("по "));
    QCOMPARE(p.ToCode->text(), QStringLiteral("по "));
    QCOMPARE(p.ObjOut->text(), QStringLiteral("Объект исключен из обслужив."));
    QCOMPARE(p.ExtModule->text(), QStringLiteral("Модуль расширения (МР)"));
    QCOMPARE(p.RunSearch->text(), QStringLiteral("Выполнить"));
    QCOMPARE(p.PeriodDash->text(), QStringLiteral("-"));
}

void TestCriteriaPanel::systemGroupChains()
{
    CriteriaPanel &p = *m_panel;
    const QList<QCheckBox *> units = {p.Rpu1, p.Rpu2, p.Rpu3, p.Rpu4};
    click(p.Rpu1); // disabled: nothing happens
    QVERIFY(!p.Rpu1->isChecked());

    click(p.BySystem);
    QVERIFY(p.Pult->isEnabled() && p.Pult->isChecked());
    QVERIFY(p.Rpu->isEnabled() && !p.Rpu->isChecked());
    QVERIFY(!p.Rpu1->isEnabled());

    click(p.Rpu);
    QCOMPARE(checkedOf(units), QStringList{u"Rpu1"_s});
    for (QCheckBox *b : units)
        QVERIFY(b->isEnabled());
    click(p.Rpu3);
    click(p.Rpu1);
    click(p.Rpu4);
    QCOMPARE(checkedOf(units), (QStringList{u"Rpu3"_s, u"Rpu4"_s}));
    click(p.Rpu);
    click(p.Rpu);
    QCOMPARE(checkedOf(units), QStringList{u"Rpu1"_s});

    click(p.Pult);
    click(p.BySystem); // through Rpu as well
    for (QCheckBox *b : QList<QCheckBox *>{p.Pult, p.Rpu, p.Rpu1, p.Rpu2, p.Rpu3, p.Rpu4})
        QVERIFY2(!b->isEnabled() && !b->isChecked(), qPrintable(b->objectName()));
    click(p.BySystem);
    QVERIFY(p.Pult->isChecked()); // checked again, whatever it was before
}

void TestCriteriaPanel::objectGroupChains()
{
    CriteriaPanel &p = *m_panel;
    const QList<QWidget *> objectRange = {p.Object1, p.Object2, p.FromObject, p.ToObject};
    const QList<QWidget *> rpdRange = {p.Rpd1, p.Rpd2, p.FromRpd, p.ToRpd};

    click(p.ByObject);
    QVERIFY(p.Object->isEnabled() && p.Object->isChecked());
    for (QWidget *w : objectRange)
        QVERIFY(w->isEnabled());
    for (QCheckBox *b : {p.Rpd, p.zone, p.ObjOut, p.ObjIn, p.ExtModule})
        QVERIFY2(b->isEnabled() && !b->isChecked(), qPrintable(b->objectName()));
    for (QWidget *w : rpdRange)
        QVERIFY(!w->isEnabled());
    QVERIFY(!p.zone1->isEnabled());

    click(p.Object);
    for (QWidget *w : objectRange)
        QVERIFY(!w->isEnabled());
    QVERIFY(p.RunSearch->isEnabled());

    click(p.Rpd);
    click(p.zone);
    for (QWidget *w : rpdRange)
        QVERIFY(w->isEnabled());
    QVERIFY(p.zone1->isEnabled());
    p.Rpd1->setCurrentIndex(4);
    p.zone1->setCurrentIndex(3);

    click(p.ObjIn);
    click(p.ByObject); // through Object, Rpd and zone as well
    for (QCheckBox *b : {p.Object, p.Rpd, p.zone, p.ObjOut, p.ObjIn, p.ExtModule})
        QVERIFY2(!b->isEnabled() && !b->isChecked(), qPrintable(b->objectName()));
    for (QWidget *w : objectRange + rpdRange)
        QVERIFY(!w->isEnabled());
    QVERIFY(!p.zone1->isEnabled());
    QCOMPARE(p.Rpd1->currentIndex(), 4); // disabling keeps the entries
    QCOMPARE(p.zone1->currentIndex(), 3);
    QVERIFY(!p.RunSearch->isEnabled());
}

void TestCriteriaPanel::typeBoxesRestartOnOnLine()
{
    CriteriaPanel &p = *m_panel;
    const QList<QCheckBox *> types = typeBoxes(p);
    click(p.ByEvent);
    QCOMPARE(checkedOf(types), QStringList{u"OnLine"_s});
    for (QCheckBox *b : types)
        QVERIFY(b->isEnabled());
    click(p.Alarm);
    click(p.Fire);
    click(p.OnLine);
    QCOMPARE(checkedOf(types), (QStringList{u"Alarm"_s, u"Fire"_s}));
    click(p.ByEvent);
    for (QCheckBox *b : types)
        QVERIFY2(!b->isEnabled() && !b->isChecked(), qPrintable(b->objectName()));
    click(p.ByEvent);
    QCOMPARE(checkedOf(types), QStringList{u"OnLine"_s});
}

void TestCriteriaPanel::runSearchFollowsCategories()
{
    CriteriaPanel &p = *m_panel;
    click(p.ByDate);
    QVERIFY(p.RunSearch->isEnabled());
    click(p.ByDate);
    QVERIFY(!p.RunSearch->isEnabled());

    click(p.ByDate);
    click(p.ByConfirm);
    click(p.ByDate);
    QVERIFY(p.RunSearch->isEnabled());
    click(p.ByDate);
    click(p.ByConfirm);
    QVERIFY(p.RunSearch->isEnabled());
    click(p.ByDate);
    QVERIFY(!p.RunSearch->isEnabled());
}

void TestCriteriaPanel::periodAndCodes()
{
    CriteriaPanel &p = *m_panel;
    const QList<QWidget *> period = {p.DateFrom,  p.MonthFrom,  p.YearFrom, p.DateTo,   p.MonthTo,
                                     p.YearTo,    p.FromTime,   p.ToTime,   p.Day1,     p.Month1,
                                     p.Year1,     p.Day2,       p.Month2,   p.Year2,    p.DayDot1,
                                     p.MonthDot1, p.PeriodDash, p.DayDot2,  p.MonthDot2};
    const QList<QWidget *> codes = {p.CodeFrom, p.CodeTo, p.CodeLabel, p.FromCode, p.ToCode};
    click(p.ByDate);
    for (QWidget *w : period)
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    for (QWidget *w : codes)
        QVERIFY(!w->isEnabled());
    click(p.ByConfirm);
    for (QWidget *w : codes)
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    click(p.ByDate);
    click(p.ByConfirm);
    for (QWidget *w : period + codes)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(p.PeriodLabel->isEnabled());
}

void TestCriteriaPanel::serviceBoxesChangeNothingElse()
{
    CriteriaPanel &p = *m_panel;
    click(p.ByObject);
    for (QCheckBox *b : {p.ObjOut, p.ObjIn, p.ExtModule}) {
        auto before = snapshot(p);
        click(b);
        auto after = snapshot(p);
        QVERIFY(after[b->objectName()].checked);
        after[b->objectName()].checked = false;
        QVERIFY2(before == after, qPrintable(b->objectName()));
    }
}

void TestCriteriaPanel::criteriaAndShownDates()
{
    CriteriaPanel &p = *m_panel;
    click(p.BySystem);
    click(p.Rpu);
    click(p.ByObject);
    click(p.Rpd);
    click(p.zone);
    click(p.ByConfirm);
    click(p.ByEvent);
    click(p.RecoverRC);
    p.Object1->setCurrentIndex(11);
    p.Rpd2->setCurrentIndex(2);
    p.zone1->setCurrentIndex(8);
    p.CodeFrom->setCurrentIndex(2);

    FilterCriteria c = p.criteria();
    QVERIFY(c.bySystem && c.byObject && c.byConfirm && c.byEvent && !c.byDate);
    QVERIFY(c.pult && c.rpu && c.rpu1 && !c.rpu2);
    QVERIFY(c.object && c.rpd && c.zone && !c.objOut);
    QCOMPARE(c.object1, 11);
    QCOMPARE(c.object2, 998);
    QCOMPARE(c.rpd2, 2);
    QCOMPARE(c.zone1, 8);
    QCOMPARE(c.codeFrom, 2);
    QCOMPARE(c.codeTo, 31);
    QVERIFY(c.onLine && c.recoverRC && !c.alarm);
    QCOMPARE(c.dateFrom, 4);
    QCOMPARE(c.monthFrom, 2);
    QCOMPARE(c.yearFrom, 1);

    c.dateTo = 14;
    c.monthTo = 11;
    c.yearTo = 93;
    p.showDates(c);
    QCOMPARE(p.DateTo->currentText(), QStringLiteral("15"));
    QCOMPARE(p.MonthTo->currentText(), QStringLiteral("12"));
    QCOMPARE(p.YearTo->currentText(), QStringLiteral("2099"));
    QCOMPARE(p.DateFrom->currentText(), QStringLiteral("05"));
}

void TestCriteriaPanel::looksTidyAtTabSize()
{
    CriteriaPanel &p = *m_panel;
    // Everything enabled, so the picture shows the panel in use.
    for (QCheckBox *b :
         {p.BySystem, p.ByObject, p.ByDate, p.ByEvent, p.ByConfirm, p.Rpu, p.Rpd, p.zone})
        click(b);
    const QSize tab(960, 420);
    const QSize needed = p.minimumSizeHint();
    p.setFixedSize(tab);
    QCoreApplication::processEvents();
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
        const QRect r(w->mapTo(&p, QPoint(0, 0)), w->size());
        QVERIFY2(p.rect().contains(r), qPrintable(w->objectName()));
        rects.append(r);
    }
    for (qsizetype i = 0; i < rects.size(); ++i) {
        for (qsizetype j = i + 1; j < rects.size(); ++j)
            QVERIFY2(!rects[i].intersects(rects[j]),
                     qPrintable(controls[i]->objectName() + u" / "_s + controls[j]->objectName()));
    }
}

QTEST_MAIN(TestCriteriaPanel)
#include "tst_criteriapanel.moc"
