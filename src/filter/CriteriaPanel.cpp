/*
 * Builds a filter form for journal events and turns what the user sets on it into a
 * FilterCriteria. The constructor creates the widgets, then gives them their texts, places them,
 * sets the starting state and connects the signals; the later steps use the widgets, so these must
 * come first. The five boxes BySystem to ByConfirm are the top of a cascade: each opens or closes
 * its own section, and unchecking a box there runs that box's own reaction in turn. The state
 * lives only in the widgets: criteria() reads it on demand, and showDates() puts date positions
 * back. The lists travel as item positions, not as the numbers they show.
 */
#include "filter/CriteriaPanel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

// The texts come from retranslate(), in the interface's language.
template <typename W> W *named(QWidget *parent, const char *name)
{
    // The parent owns the widget and deletes it, so the pointers kept in the panel's members need
    // no cleanup.
    W *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QCheckBox *box(QWidget *parent, const char *name)
{
    return named<QCheckBox>(parent, name);
}

QLabel *label(QWidget *parent, const char *name)
{
    return named<QLabel>(parent, name);
}

QLabel *heading(QWidget *parent, const char *name)
{
    QLabel *l = label(parent, name);
    // font() gives a read-only reference, so a copy is made bold and set back; family and size
    // stay those of the label.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The list drops down below the box, a few entries tall with a scroll bar; some styles open it
// as a popup as tall as the screen instead (a thousand numbers, a hundred years).
void dropDownBelow(QComboBox *c)
{
    // Styles that open the list as a popup ignore the item limit set below; this style sheet
    // switches them to the plain list, where the limit holds.
    c->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    c->setMaxVisibleItems(12);
    c->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// A read-only drop-down list of numbers first..last, zero-padded to width digits.
QComboBox *numberList(QWidget *parent, const char *name, int first, int last, int width)
{
    // Item i shows the number first + i, and the rest of the panel relies on it. With 1, 96 and
    // width 2, item 0 reads "01" and item 95 reads "96"; with width 1 nothing is padded, so 1..999
    // reads "1" to "999".
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    QStringList items;
    items.reserve(last - first + 1);
    for (int n = first; n <= last; ++n)
        items.append(QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')));
    c->addItems(items);
    // Makes the box wide enough for its widest item, so its width does not change with the
    // selection.
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    dropDownBelow(c);
    return c;
}

// A framed group whose lines stand close together, headed by its bold label. A group box draws
// its frame whole at fractional scale factors (125 %, 150 %), where a styled panel's top edge
// falls outside the painted area.
QVBoxLayout *groupFrame(QWidget *parent, const char *name, QLabel *title, QWidget **frame)
{
    // The group box gets no title of its own; the bold label is the first row of its layout. The
    // caller fills the returned layout and places the box handed back through frame.
    auto *f = new QGroupBox(parent);
    f->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(f);
    // The lines keep the same room from the frame's outside whatever room the style's group
    // box takes for itself.
    const QMargins outer(11, 5, 11, 7);
    // The style's margins and the layout's margins add up, so only the difference is set. If the
    // style takes 3 on the left, the layout adds 8 to reach 11; if it takes 15, the difference is
    // cut to 0 and the room stays 15.
    const QMargins own = f->contentsMargins();
    layout->setContentsMargins(qMax(0, outer.left() - own.left()), qMax(0, outer.top() - own.top()),
                               qMax(0, outer.right() - own.right()),
                               qMax(0, outer.bottom() - own.bottom()));
    layout->setSpacing(2);
    // Adding the label moves it from the panel into the group box, which then owns it.
    layout->addWidget(title, 0, Qt::AlignHCenter);
    *frame = f;
    return layout;
}

} // namespace

// The panel is ready for use when this returns. today only picks the items the date lists start
// on; the period itself starts switched off.
CriteriaPanel::CriteriaPanel(const QDate &today, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel1"));

    PromptLabel = label(this, "PromptLabel");
    ShowLabel = heading(this, "ShowLabel");
    BySystem = box(this, "BySystem");
    ByObject = box(this, "ByObject");
    ByDate = box(this, "ByDate");
    ByEvent = box(this, "ByEvent");
    ByConfirm = box(this, "ByConfirm");
    RunSearch = named<QPushButton>(this, "RunSearch");

    SystemLabel = heading(this, "Label7");
    Pult = box(this, "Pult");
    Rpu = box(this, "Rpu");
    Rpu1 = box(this, "Rpu1");
    Rpu2 = box(this, "Rpu2");
    Rpu3 = box(this, "Rpu3");
    Rpu4 = box(this, "Rpu4");
    // Plain digits need no translation, so these four boxes get their texts once here and
    // retranslate() leaves them out.
    int device = 0;
    for (QCheckBox *b : {Rpu1, Rpu2, Rpu3, Rpu4})
        b->setText(QString::number(++device));

    ObjectLabel = heading(this, "Label8");
    Object = box(this, "Object");
    FromObject = label(this, "FromObject");
    Object1 = numberList(this, "Object1", 1, 999, 1);
    ToObject = label(this, "ToObject");
    Object2 = numberList(this, "Object2", 1, 999, 1);
    Rpd = box(this, "Rpd");
    FromRpd = label(this, "FromRpd");
    Rpd1 = numberList(this, "Rpd1", 1, 96, 2);
    ToRpd = label(this, "ToRpd");
    Rpd2 = numberList(this, "Rpd2", 1, 96, 2);
    zone = box(this, "zone");
    zone1 = new QComboBox(this);
    zone1->setObjectName(QStringLiteral("zone1"));
    // Nine empty items, since retranslate() only renames existing ones: setItemText() on a missing
    // item would do nothing. Position 0 stands for all numbers and positions 1..8 for that one
    // number, so here, unlike in the number lists, position and number agree.
    for (int z = 0; z <= 8; ++z)
        zone1->addItem(QString());
    dropDownBelow(zone1);
    ObjOut = box(this, "ObjOut");
    ObjIn = box(this, "ObjIn");
    ExtModule = box(this, "ExtModule");

    PeriodLabel = heading(this, "PeriodLabel");
    FromTime = label(this, "FromTime");
    ToTime = label(this, "ToTime");
    Day1 = label(this, "Day1");
    Month1 = label(this, "Month1");
    Year1 = label(this, "Year1");
    Day2 = label(this, "Day2");
    Month2 = label(this, "Month2");
    Year2 = label(this, "Year2");
    DayDot1 = label(this, "p1");
    MonthDot1 = label(this, "p2");
    PeriodDash = label(this, "p3");
    DayDot2 = label(this, "p4");
    MonthDot2 = label(this, "p5");
    // The dots and the dash are the same in each language, so they too are set just once.
    for (QLabel *dot : {DayDot1, MonthDot1, DayDot2, MonthDot2})
        dot->setText(QStringLiteral("."));
    PeriodDash->setText(QStringLiteral("-"));
    DateFrom = numberList(this, "DateFrom", 1, 31, 2);
    MonthFrom = numberList(this, "MonthFrom", 1, 12, 2);
    // Both year lists run over the same range, so one position means the same year in either of
    // them.
    YearFrom = numberList(this, "YearFrom", FirstListYear, LastListYear, 4);
    DateTo = numberList(this, "DateTo", 1, 31, 2);
    MonthTo = numberList(this, "MonthTo", 1, 12, 2);
    YearTo = numberList(this, "YearTo", FirstListYear, LastListYear, 4);

    TypeLabel = heading(this, "TypeLabel");
    OnLine = box(this, "OnLine");
    OffLine = box(this, "OffLine");
    Alarm = box(this, "Alarm");
    Fire = box(this, "Fire");
    DisrepairPower = box(this, "DisrepairPower");
    RecoverPower = box(this, "RecoverPower");
    Damage = box(this, "Damage");
    RecoverDamage = box(this, "RecoverDamage");
    RCBlock = box(this, "RCBlock");
    RecoverRC = box(this, "RecoverRC");
    NoConnect = box(this, "NoConnect");
    RecoverConnect = box(this, "RecoverConnect");

    ConfirmLabel = heading(this, "ConfirmLabel");
    CodeLabel = label(this, "CodeLabel");
    FromCode = label(this, "FromCode");
    CodeFrom = numberList(this, "kod1", 1, 32, 2);
    ToCode = label(this, "ToCode");
    CodeTo = numberList(this, "kod2", 1, 32, 2);

    // Needs every widget above, the zone items included, because it sets their texts through the
    // member pointers without checking them.
    retranslate();
    buildLayout();
    setStartState(today);
    connectReactions();
}

void CriteriaPanel::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed, so an open panel changes
    // language without being rebuilt.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Runs once from the constructor and again at each language change. The Russian literals are the
// keys for tr(), which returns them unchanged when no translation is found. A new widget with
// words on it needs an entry here, or it stays blank.
void CriteriaPanel::retranslate()
{
    // Texts only: the boxes keep their states and the lists their selected items.
    const std::pair<QAbstractButton *, QString> buttons[] = {
        {BySystem, tr("события \"системные\"")},
        {ByObject, tr("события \"объектовые\"")},
        {ByDate, tr("события за период")},
        {ByEvent, tr("события по типу")},
        {ByConfirm, tr("события подтверждения")},
        {RunSearch, tr("Выполнить")},
        {Pult, tr("пульт")},
        {Rpu, tr("РПУ")},
        {Object, tr("Объект")},
        {Rpd, tr("РПД")},
        {zone, tr("ШС")},
        {ObjOut, tr("Объект исключен из обслужив.")},
        {ObjIn, tr("Объект включен в обслужив.")},
        {ExtModule, tr("Модуль расширения (МР)")},
        {OnLine, tr("взятие")},
        {OffLine, tr("снятие")},
        {Alarm, tr("тревога")},
        {Fire, tr("пожар")},
        {DisrepairPower, tr("неисправность питания")},
        {RecoverPower, tr("восстановление питания")},
        {Damage, tr("вскрытие ")},
        {RecoverDamage, tr("восстановление вскрытия")},
        {RCBlock, tr("блокировка РК")},
        {RecoverRC, tr("восстановление РК")},
        {NoConnect, tr("нет связи")},
        {RecoverConnect, tr("восстановление связи")},
    };
    // QAbstractButton is the common base of check boxes and push buttons, which lets one table
    // serve both.
    for (const auto &[button, text] : buttons)
        button->setText(text);
    const std::pair<QLabel *, QString> labels[] = {
        {PromptLabel, tr("Задайте критерии фильтра на события журнала. ")},
        {ShowLabel, tr("Отобразить в отчете:")},
        {SystemLabel, tr("\"системные\"")},
        {ObjectLabel, tr("\"объектовые\"")},
        {FromObject, tr("с")},
        {ToObject, tr("по ")},
        {FromRpd, tr("с")},
        {ToRpd, tr("по ")},
        {PeriodLabel, tr("за период")},
        {FromTime, tr("от:")},
        {ToTime, tr("по:")},
        {Day1, tr("число")},
        {Month1, tr("месяц")},
        {Year1, tr("год")},
        {Day2, tr("число")},
        {Month2, tr("месяц")},
        {Year2, tr("год")},
        {TypeLabel, tr("по типу")},
        {ConfirmLabel, tr("подтверждения")},
        {CodeLabel, tr("код")},
        {FromCode, tr("с")},
        {ToCode, tr("по ")},
    };
    for (const auto &[label, text] : labels)
        label->setText(text);
    zone1->setItemText(0, tr("все номера"));
    // The number goes in after translation, so a translated text must keep its %1. For z = 3 the
    // Russian item reads "только 3-й".
    for (int z = 1; z <= 8; ++z)
        zone1->setItemText(z, tr("только %1-й").arg(z));
}

// Puts the prompt, the five main boxes and the button in a column on the left, and the framed
// groups in a grid on the right. The widgets were created as children of the panel; once their
// layout belongs to a group box or to leftHolder, Qt makes them children of that widget instead.
void CriteriaPanel::buildLayout()
{
    auto *left = new QVBoxLayout;
    PromptLabel->setWordWrap(true);
    left->addWidget(PromptLabel);
    left->addSpacing(12);
    left->addWidget(ShowLabel);
    left->addSpacing(4);
    for (QCheckBox *b : {BySystem, ByObject, ByDate, ByEvent, ByConfirm})
        left->addWidget(b);
    left->addSpacing(16);
    RunSearch->setMinimumWidth(120);
    left->addWidget(RunSearch, 0, Qt::AlignLeft);
    // Takes up the spare height, so the column stays packed at the top.
    left->addStretch(1);

    QWidget *system = nullptr;
    QVBoxLayout *systemLayout = groupFrame(this, "SystemGroup", SystemLabel, &system);
    auto *systemRow = new QHBoxLayout;
    systemRow->addWidget(Pult);
    systemRow->addSpacing(24);
    systemRow->addWidget(Rpu);
    for (QCheckBox *b : {Rpu1, Rpu2, Rpu3, Rpu4})
        systemRow->addWidget(b);
    systemRow->addStretch(1);
    systemLayout->addLayout(systemRow);

    // The ranges line up: box | с | list | по | list, with the zone list under the first lists.
    QWidget *object = nullptr;
    QVBoxLayout *objectLayout = groupFrame(this, "ObjectGroup", ObjectLabel, &object);
    auto *ranges = new QGridLayout;
    ranges->setHorizontalSpacing(6);
    ranges->setVerticalSpacing(2);
    const std::array<QWidget *, 5> rangeRows[] = {
        {Object, FromObject, Object1, ToObject, Object2},
        {Rpd, FromRpd, Rpd1, ToRpd, Rpd2},
    };
    // Counts the rows placed, so after the loop it is 2 and the zone line lands under the two
    // ranges.
    int row = 0;
    for (const auto &widgets : rangeRows) {
        for (int column = 0; column < 5; ++column)
            ranges->addWidget(widgets[static_cast<size_t>(column)], row, column);
        ++row;
    }
    ranges->addWidget(zone, row, 0);
    // Spans columns 2 to 4, from the first list to the second, so that its longer texts do not
    // widen the column of the first lists.
    ranges->addWidget(zone1, row, 2, 1, 3, Qt::AlignLeft);
    ranges->setColumnMinimumWidth(0, 90);
    // Column 5 holds nothing and takes the spare width, which keeps the boxes and lists together
    // on the left.
    ranges->setColumnStretch(5, 1);
    objectLayout->addLayout(ranges);
    for (QCheckBox *b : {ObjOut, ObjIn, ExtModule})
        objectLayout->addWidget(b);
    objectLayout->addStretch(1);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(8);
    middle->addWidget(system);
    // The object group gets the spare height of this column, as the type group does in the right
    // one, so the frames of both columns end level.
    middle->addWidget(object, 1);

    QWidget *type = nullptr;
    QVBoxLayout *typeLayout = groupFrame(this, "TypeGroup", TypeLabel, &type);
    typeLayout->setSpacing(0);
    // The order of typeBoxes() is the order on the screen.
    for (QCheckBox *b : typeBoxes())
        typeLayout->addWidget(b);

    QWidget *confirm = nullptr;
    QVBoxLayout *confirmLayout = groupFrame(this, "ConfirmGroup", ConfirmLabel, &confirm);
    auto *codeRow = new QHBoxLayout;
    codeRow->setSpacing(6);
    // The list mixes labels and combo boxes, so its element type must be named; a bare brace list
    // of different pointer types would not compile.
    for (QWidget *w :
         std::initializer_list<QWidget *>{CodeLabel, FromCode, CodeFrom, ToCode, CodeTo})
        codeRow->addWidget(w);
    codeRow->addStretch(1);
    confirmLayout->addLayout(codeRow);

    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(type, 1);
    right->addWidget(confirm);

    QWidget *period = nullptr;
    QVBoxLayout *periodLayout = groupFrame(this, "PeriodGroup", PeriodLabel, &period);
    auto *dates = new QGridLayout;
    dates->setHorizontalSpacing(4);
    dates->setVerticalSpacing(0);
    // Row 0 names the lists of row 1; the columns run: от: d . m . y - по: d . m . y
    const struct {
        QWidget *above;
        QWidget *below;
    } cells[] = {
        {nullptr, FromTime},  {Day1, DateFrom},   {nullptr, DayDot1},    {Month1, MonthFrom},
        {nullptr, MonthDot1}, {Year1, YearFrom},  {nullptr, PeriodDash}, {nullptr, ToTime},
        {Day2, DateTo},       {nullptr, DayDot2}, {Month2, MonthTo},     {nullptr, MonthDot2},
        {Year2, YearTo},
    };
    int column = 0;
    for (const auto &c : cells) {
        if (c.above)
            dates->addWidget(c.above, 0, column, Qt::AlignHCenter);
        dates->addWidget(c.below, 1, column);
        ++column;
    }
    // Column 6 is the place of PeriodDash in the table above, counted from 0. If entries are added
    // or removed before it, this number must change too.
    dates->setColumnMinimumWidth(6, 24); // room round the dash between the dates
    PeriodDash->setAlignment(Qt::AlignCenter);
    auto *datesRow = new QHBoxLayout;
    // Equal stretches on both sides keep the dates in the middle of the full-width frame.
    datesRow->addStretch(1);
    datesRow->addLayout(dates);
    datesRow->addStretch(1);
    periodLayout->addLayout(datesRow);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addLayout(middle, 0, 0);
    grid->addLayout(right, 0, 1);
    // The period group runs under both columns of groups, which share the width 3 to 2.
    grid->addWidget(period, 1, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    // Given the panel as parent, this becomes the panel's own layout; the other layouts hang below
    // it.
    auto *top = new QHBoxLayout(this);
    top->setContentsMargins(12, 10, 12, 10);
    top->setSpacing(14);
    auto *leftHolder = new QWidget(this);
    leftHolder->setLayout(left);
    // As the layout of a widget it would otherwise get the style's default margins on top of those
    // set for the panel.
    left->setContentsMargins(0, 0, 0, 0);
    // A fixed width lets the prompt wrap within the column and gives any extra width to the
    // groups.
    leftHolder->setFixedWidth(220);
    top->addWidget(leftHolder);
    top->addLayout(grid, 1);
}

// The one list of what ByDate switches, used both for the starting state and for its reaction. A
// period widget left out here would stay enabled while the period is off.
QList<QWidget *> CriteriaPanel::periodControls() const
{
    return {DateFrom, MonthFrom, YearFrom,   DateTo,  MonthTo,  YearTo, FromTime,
            ToTime,   Day1,      Month1,     Year1,   Day2,     Month2, Year2,
            DayDot1,  MonthDot1, PeriodDash, DayDot2, MonthDot2};
}

// Shared by the layout, the starting state and the ByEvent reaction, so a new type box added here
// is placed and switched with the rest. criteria() reads the boxes one by one and needs its own
// line for it.
QList<QCheckBox *> CriteriaPanel::typeBoxes() const
{
    return {OnLine, OffLine,       Alarm,   Fire,      DisrepairPower, RecoverPower,
            Damage, RecoverDamage, RCBlock, RecoverRC, NoConnect,      RecoverConnect};
}

// Leaves the five main boxes as the only controls that can be used, which matches all boxes being
// unchecked. It must agree with connectReactions(), whose slots run only on a change and so do not
// set up the start.
void CriteriaPanel::setStartState(const QDate &today)
{
    // Widgets are disabled one by one, not through their group boxes, so the bold headings keep
    // their normal look.
    const QList<QWidget *> disabled = {
        RunSearch, Pult,    Rpu,   Rpu1,      Rpu2,     Rpu3,    Rpu4,       Object,   Rpd,
        zone,      ObjOut,  ObjIn, ExtModule, Object1,  Object2, FromObject, ToObject, Rpd1,
        Rpd2,      FromRpd, ToRpd, zone1,     CodeFrom, CodeTo,  CodeLabel,  FromCode, ToCode};
    for (QWidget *w : disabled)
        w->setEnabled(false);
    for (QWidget *w : periodControls())
        w->setEnabled(false);
    for (QCheckBox *b : typeBoxes())
        b->setEnabled(false);

    // Each range starts at its full width, from first item to last, so checking its box alone does
    // not narrow anything until the user picks other ends.
    Object1->setCurrentIndex(0);
    Object2->setCurrentIndex(Object2->count() - 1);
    Rpd1->setCurrentIndex(0);
    Rpd2->setCurrentIndex(Rpd2->count() - 1);
    zone1->setCurrentIndex(0);
    CodeFrom->setCurrentIndex(0);
    CodeTo->setCurrentIndex(CodeTo->count() - 1);
    // Item 0 is day 1, so the 17th is item 16; months work the same way, with March at item 2.
    // Both ends start on today, a period of one day.
    for (QComboBox *day : {DateFrom, DateTo})
        day->setCurrentIndex(today.day() - 1);
    for (QComboBox *month : {MonthFrom, MonthTo})
        month->setCurrentIndex(today.month() - 1);
    for (QComboBox *year : {YearFrom, YearTo})
        year->setCurrentIndex(YearItem(today.year()));
}

// The button works while at least one main box is checked. Each of the five reactions calls this;
// toggled comes after the box has changed, so isChecked() already gives the new state.
void CriteriaPanel::updateRunSearch()
{
    RunSearch->setEnabled(BySystem->isChecked() || ByObject->isChecked() || ByDate->isChecked() ||
                          ByEvent->isChecked() || ByConfirm->isChecked());
}

void CriteriaPanel::connectReactions()
{
    // Switches widgets without touching what they hold, so lists keep their selected items while
    // disabled.
    auto enable = [](std::initializer_list<QWidget *> widgets, bool on) {
        for (QWidget *w : widgets)
            w->setEnabled(on);
    };
    // Disabled boxes must also be unchecked, because criteria() reads the check marks without
    // asking whether a box is enabled. Unchecking a checked box emits its toggled signal, which
    // closes whatever hangs on it; a box already unchecked emits nothing.
    auto disableAndUncheck = [](std::initializer_list<QCheckBox *> boxes) {
        for (QCheckBox *b : boxes) {
            b->setEnabled(false);
            b->setChecked(false);
        }
    };

    connect(RunSearch, &QPushButton::clicked, this, &CriteriaPanel::runRequested);
    // The helpers are locals of this method and are captured by copy, since the slots run long
    // after it has returned. Switching on checks Pult and only offers Rpu. Switching off with Rpu
    // checked unchecks it, and its own slot below then clears Rpu1 to Rpu4.
    connect(BySystem, &QCheckBox::toggled, this, [=, this](bool on) {
        updateRunSearch();
        if (on) {
            Pult->setEnabled(true);
            Pult->setChecked(true);
            Rpu->setEnabled(true);
        } else {
            disableAndUncheck({Pult, Rpu});
        }
    });
    // Opening the devices always starts with the first one alone, so Rpu is never switched on with
    // no device chosen; the user may change that afterwards.
    connect(Rpu, &QCheckBox::toggled, this, [=, this](bool on) {
        if (on) {
            enable({Rpu1, Rpu2, Rpu3, Rpu4}, true);
            Rpu1->setChecked(true);
            for (QCheckBox *b : {Rpu2, Rpu3, Rpu4})
                b->setChecked(false);
        } else {
            disableAndUncheck({Rpu1, Rpu2, Rpu3, Rpu4});
        }
    });
    // Checking Object here fires its slot, which enables the object range; the other boxes are
    // only offered. On switching off, Object, Rpd and zone each close their own lists in the same
    // way.
    connect(ByObject, &QCheckBox::toggled, this, [=, this](bool on) {
        updateRunSearch();
        if (on) {
            Object->setEnabled(true);
            Object->setChecked(true);
            enable({Rpd, zone, ObjOut, ObjIn, ExtModule}, true);
        } else {
            disableAndUncheck({Object, Rpd, zone, ObjOut, ObjIn, ExtModule});
        }
    });
    connect(Object, &QCheckBox::toggled, this, [=, this](bool on) {
        enable({Object1, Object2, FromObject, ToObject}, on);
    });
    connect(Rpd, &QCheckBox::toggled, this, [=, this](bool on) {
        enable({Rpd1, Rpd2, FromRpd, ToRpd}, on);
    });
    connect(zone, &QCheckBox::toggled, this, [this](bool on) { zone1->setEnabled(on); });
    // The chosen dates survive switching the period off and on again; only access to the lists
    // changes.
    connect(ByDate, &QCheckBox::toggled, this, [this](bool on) {
        updateRunSearch();
        for (QWidget *w : periodControls())
            w->setEnabled(on);
    });
    connect(ByEvent, &QCheckBox::toggled, this, [this](bool on) {
        updateRunSearch();
        // Switching off clears every type, so switching on again starts with OnLine alone and not
        // with the earlier choice.
        for (QCheckBox *b : typeBoxes()) {
            b->setEnabled(on);
            if (!on)
                b->setChecked(false);
        }
        if (on)
            OnLine->setChecked(true);
    });
    connect(ByConfirm, &QCheckBox::toggled, this, [=, this](bool on) {
        updateRunSearch();
        enable({CodeFrom, CodeTo, CodeLabel, FromCode, ToCode}, on);
    });
}

// Copies the panel as it stands, without checking or reordering anything: the two ends of a range
// are passed on as chosen, and list positions are filled in even while their section is off.
FilterCriteria CriteriaPanel::criteria() const
{
    FilterCriteria c;
    c.bySystem = BySystem->isChecked();
    c.byObject = ByObject->isChecked();
    c.byDate = ByDate->isChecked();
    c.byEvent = ByEvent->isChecked();
    c.byConfirm = ByConfirm->isChecked();

    c.pult = Pult->isChecked();
    c.rpu = Rpu->isChecked();
    c.rpu1 = Rpu1->isChecked();
    c.rpu2 = Rpu2->isChecked();
    c.rpu3 = Rpu3->isChecked();
    c.rpu4 = Rpu4->isChecked();

    c.object = Object->isChecked();
    // Positions count from 0: an Object1 that shows "5" gives 4.
    c.object1 = Object1->currentIndex();
    c.object2 = Object2->currentIndex();
    c.rpd = Rpd->isChecked();
    c.rpd1 = Rpd1->currentIndex();
    c.rpd2 = Rpd2->currentIndex();
    c.zone = zone->isChecked();
    // Here the position is the zone number itself, with 0 for all numbers: "только 3-й" gives 3.
    c.zone1 = zone1->currentIndex();
    c.objOut = ObjOut->isChecked();
    c.objIn = ObjIn->isChecked();
    c.extModule = ExtModule->isChecked();

    c.dateFrom = DateFrom->currentIndex();
    c.monthFrom = MonthFrom->currentIndex();
    // A position in the year list, not the year: the item showing FirstListYear gives 0.
    c.yearFrom = YearFrom->currentIndex();
    c.dateTo = DateTo->currentIndex();
    c.monthTo = MonthTo->currentIndex();
    c.yearTo = YearTo->currentIndex();

    c.onLine = OnLine->isChecked();
    c.offLine = OffLine->isChecked();
    c.alarm = Alarm->isChecked();
    c.fire = Fire->isChecked();
    c.disrepairPower = DisrepairPower->isChecked();
    c.recoverPower = RecoverPower->isChecked();
    c.damage = Damage->isChecked();
    c.recoverDamage = RecoverDamage->isChecked();
    c.rcBlock = RCBlock->isChecked();
    c.recoverRC = RecoverRC->isChecked();
    c.noConnect = NoConnect->isChecked();
    c.recoverConnect = RecoverConnect->isChecked();

    c.codeFrom = CodeFrom->currentIndex();
    c.codeTo = CodeTo->currentIndex();
    return c;
}

// The reverse of the date part of criteria(), so both must use positions in the same way. It only
// moves the selections: ByDate and the enabled state stay as they are, and no reaction runs, as
// none is connected to the lists.
void CriteriaPanel::showDates(const FilterCriteria &c)
{
    DateFrom->setCurrentIndex(c.dateFrom);
    MonthFrom->setCurrentIndex(c.monthFrom);
    YearFrom->setCurrentIndex(c.yearFrom);
    DateTo->setCurrentIndex(c.dateTo);
    MonthTo->setCurrentIndex(c.monthTo);
    YearTo->setCurrentIndex(c.yearTo);
}
