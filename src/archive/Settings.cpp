/*
 * Builds the dialog that edits the archive settings and carries their values between the settings
 * file, the shared m_state and the controls. Construction fills m_state from the file; after that
 * the controls are a working copy, and OK moves their values into m_state and on to the file. The
 * spinner holds the number of days that counts, while the text field can hold other text and is
 * judged when the focus leaves it or OK is pressed. Closing refills the controls from m_state, so
 * the OK handler must update the state before it accepts.
 */
#include "archive/Settings.h"

#include "archive/UpDown.h"
#include "common/ActionError.h"
#include "common/UserPrompts.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QFrame *bevel(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Raised);
    return line;
}

// The days field as a whole number: nullopt when it is none. Numbers too long for an int still
// count, as the largest or the smallest, so that they get the range messages.
std::optional<qint64> wholeNumber(const QString &text)
{
    // One leading sign is passed over before the digits are checked: " +12 " gives 12, while an
    // empty field, a lone "-" or "1.5" gives nullopt.
    const QString t = text.trimmed();
    qsizetype digitsFrom = 0;
    if (t.startsWith(u'-') || t.startsWith(u'+'))
        digitsFrom = 1;
    if (t.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < t.size(); ++i) {
        if (t.at(i) < u'0' || t.at(i) > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    if (ok)
        return value;
    // Only digits after an optional sign get this far, so the conversion can have failed only by
    // overflow. Twenty nines come back as the largest qint64, which ArchiveLengthExit then treats
    // as more than 366 days.
    return t.startsWith(u'-') ? std::numeric_limits<qint64>::min()
                              : std::numeric_limits<qint64>::max();
}

} // namespace

ArchiveSettingsDialog::ArchiveSettingsDialog(QWidget *parent, SettingsState &state,
                                             UserPrompts &prompts, const QString &startupDir)
    : QDialog(parent), m_state(state), m_prompts(prompts)
{
    // CustomizeWindowHint drops the default title bar buttons, so only those named here are asked
    // for: the title and the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    ArchiveGroup = new QGroupBox(this);
    DaysLabel = new QLabel(ArchiveGroup);
    DaysLabel->setWordWrap(true);
    ArchiveLength = new QLineEdit(u"366"_s, ArchiveGroup);
    ArchiveLength->setFixedWidth(48);
    DaysUnitLabel = new QLabel(ArchiveGroup);
    UpDownArchLeng = new UpDown(MinArchiveDays, MaxArchiveDays, MaxArchiveDays, ArchiveGroup);
    UpDownArchLeng->setFixedHeight(ArchiveLength->sizeHint().height());
    DaysRule = bevel(ArchiveGroup);
    ReportTypeLabel = new QLabel(ArchiveGroup);
    ReportTypeLabel->setWordWrap(true);
    ExtValue = new QComboBox(ArchiveGroup);
    // The order carries meaning: index 0 stands for ReportAsDoc 1 and index 1 for ReportAsDoc 0,
    // here and in the settings file. Reordering the items would swap the report types.
    ExtValue->addItems({u"*.doc"_s, u"*.txt "_s});
    Confirm = new QPushButton(this);
    CancelBut = new QPushButton(this);
    HelpBut = new QPushButton(this);
    ReportTypeRule = bevel(ArchiveGroup);
    ArchiveNameLabel = new QLabel(ArchiveGroup);
    ArchiveName = new QLineEdit(u"Archive_Sobytex-LK"_s, ArchiveGroup);
    ArchiveName->setEnabled(false);
    // The whole name shows, whatever the font.
    ArchiveName->setMinimumWidth(ArchiveName->fontMetrics().horizontalAdvance(ArchiveName->text()) +
                                 16);

    // Every control carries its designer name (kept on those renamed after their roles), to
    // find it by.
    const std::pair<QWidget *, const char *> designerNames[] = {
        {ArchiveGroup, "GroupBox1"},
        {DaysLabel, "Label1"},
        {ArchiveLength, "ArchiveLength"},
        {DaysUnitLabel, "Label2"},
        {UpDownArchLeng, "UpDownArchLeng"},
        {DaysRule, "Bevel10"},
        {ReportTypeLabel, "Label3"},
        {ExtValue, "ExtValue"},
        {Confirm, "Confirm"},
        {CancelBut, "CancelBut"},
        {HelpBut, "HelpBut"},
        {ReportTypeRule, "Bevel1"},
        {ArchiveNameLabel, "Label4"},
        {ArchiveName, "Edit1"},
    };
    for (const auto &[widget, name] : designerNames)
        widget->setObjectName(QLatin1String(name));

    auto *grid = new QGridLayout(ArchiveGroup);
    grid->setColumnStretch(0, 1);
    grid->addWidget(DaysLabel, 0, 0);
    auto *days = new QHBoxLayout;
    days->setSpacing(0);
    days->addWidget(ArchiveLength);
    days->addWidget(UpDownArchLeng);
    days->addSpacing(6);
    days->addWidget(DaysUnitLabel);
    grid->addLayout(days, 0, 1);
    grid->addWidget(DaysRule, 1, 0, 1, 2);
    grid->addWidget(ReportTypeLabel, 2, 0);
    grid->addWidget(ExtValue, 2, 1);
    grid->addWidget(ReportTypeRule, 3, 0, 1, 2);
    grid->addWidget(ArchiveNameLabel, 4, 0);
    grid->addWidget(ArchiveName, 4, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Confirm);
    buttons->addWidget(CancelBut);
    buttons->addWidget(HelpBut);
    auto *main = new QVBoxLayout(this);
    main->addWidget(ArchiveGroup);
    main->addLayout(buttons);
    // Comes after the layouts are in place, because the window's size is worked out from their
    // minimum size with the texts set.
    retranslate();

    connect(Confirm, &QPushButton::clicked, this, &ArchiveSettingsDialog::ConfirmClick);
    connect(CancelBut, &QPushButton::clicked, this, &ArchiveSettingsDialog::CancelButClick);
    connect(HelpBut, &QPushButton::clicked, this, &ArchiveSettingsDialog::HelpButClick);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &ArchiveSettingsDialog::HelpButClick);
    // setText does not emit textEdited, so a step of the spinner fills the field without coming
    // back through the handler below.
    connect(UpDownArchLeng, &UpDown::stepped, this,
            [this](int position) { ArchiveLength->setText(QString::number(position)); });
    // The spinner follows a number typed within its limits; other text is judged on leaving.
    connect(ArchiveLength, &QLineEdit::textEdited, this, [this](const QString &text) {
        const auto value = wholeNumber(text);
        if (value && *value >= MinArchiveDays && *value <= MaxArchiveDays)
            UpDownArchLeng->setPosition(static_cast<int>(*value));
    });
    // The field's own focus-out event is seen through this filter; without it a number out of
    // range would stay unjudged until OK.
    ArchiveLength->installEventFilter(this);

    // The settings are read and written in the start-up folder, wherever file dialogs later move
    // the working directory.
    m_state.SettingsPath = QDir(startupDir).absolutePath();
    if (!m_state.SettingsPath.endsWith(u'/'))
        m_state.SettingsPath += u'/';
    const SettingsLoad load =
        LoadSettingsFile(m_state.SettingsPath + QString::fromLatin1(SettingsFileName));
    // The lines are kept even when the load reported a problem, as far as they were read, so that
    // OK replaces the first two and writes the later ones back.
    m_state.fileLines = load.lines;
    m_state.ArchiveDays = load.settings.archiveDays;
    m_state.ReportAsDoc = load.settings.reportAsDoc;
    // Fills the controls before the problem is shown, so the dialog already holds the defaults
    // while the user reads the message.
    restoreControls();
    if (!load.problem.isEmpty())
        m_prompts.message(load.problem);
}

void ArchiveSettingsDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void ArchiveSettingsDialog::retranslate()
{
    setWindowTitle(tr("Общие настройки"));
    ArchiveGroup->setTitle(tr("Для сохранения архива событий:"));
    DaysLabel->setText(tr("При синхронизации журнала сохранять события за последние "));
    DaysUnitLabel->setText(tr("дней"));
    ReportTypeLabel->setText(tr("Выбрать тип архивного файла для печати и просмотра"));
    ArchiveNameLabel->setText(tr("Название архивного файла"));
    Confirm->setText(tr("OK"));
    CancelBut->setText(tr("Отмена "));
    HelpBut->setText(tr("Помощь"));
    // Its size, or larger where a larger font or a longer text needs more room.
    setMinimumSize(0, 0);
    // Lifts the fixed size left by the previous language before the new one is set. expandedTo
    // takes the larger value in each direction: a minimum of 400 by 250 gives 400 by 268.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setFixedSize(QSize(367, 268).expandedTo(minimumSizeHint()));
}

// Discards whatever was typed or chosen by copying m_state back into the controls. It changes no
// setting, so it can run more than once while closing.
void ArchiveSettingsDialog::restoreControls()
{
    ArchiveLength->setText(QString::number(m_state.ArchiveDays));
    UpDownArchLeng->setPosition(m_state.ArchiveDays);
    ExtValue->setCurrentIndex(m_state.ReportAsDoc == 1 ? 0 : 1);
}

void ArchiveSettingsDialog::showEvent(QShowEvent *event)
{
    showCurrentSettings();
    QDialog::showEvent(event);
}

void ArchiveSettingsDialog::showCurrentSettings()
{
    UpDownArchLeng->setPosition(m_state.ArchiveDays);
    // Taken from the spinner after it has received the days, so that the field and the spinner
    // show the same number.
    ArchiveLength->setText(QString::number(UpDownArchLeng->position()));
    ExtValue->setCurrentIndex(m_state.ReportAsDoc == 1 ? 0 : 1);
}

void ArchiveSettingsDialog::ConfirmClick()
{
    // Enter pressed in the days field confirms without leaving it: judge the field first.
    if (ArchiveLength->hasFocus())
        ArchiveLengthExit();
    // Read from the spinner, not from the field, so text that is no number cannot reach the
    // settings. The state changes before the file is written: if the write fails, the new settings
    // still hold for this run.
    m_state.ArchiveDays = UpDownArchLeng->position();
    m_state.ReportAsDoc = ExtValue->currentIndex() == 0 ? 1 : 0;
    // Updates the kept lines in place, so the next OK starts from the same list with its later
    // lines intact.
    StoreSettingsLines(m_state.fileLines, m_state.current());
    try {
        WriteLineList(m_state.SettingsPath + QString::fromLatin1(SettingsFileName),
                      m_state.fileLines);
    } catch (const ActionError &) {
        m_prompts.message(tr("Настройки не сохранене в файле, т.к. запись на компакт диск не "
                             "доступна. Скопируйте все фалы, относящиеся к программе Sobytex на "
                             "жесткий диск и запустите с него программу."));
    }
    // Runs after a failed write too. It leads to done(), which refills the controls from the state
    // stored above.
    accept();
}

// Nothing in m_state has changed since the dialog was shown, so putting the controls back is all
// the undoing needed.
void ArchiveSettingsDialog::CancelButClick()
{
    restoreControls();
    reject();
}

void ArchiveSettingsDialog::done(int result)
{
    restoreControls();
    QDialog::done(result);
}

// Judges the days field. While the user types "400" the spinner follows to 4 and 40 and then stays
// at 40, as 400 is out of range; here the user is told, and both field and spinner go to 366. A
// number within the range needs nothing, as the spinner has already followed it.
void ArchiveSettingsDialog::ArchiveLengthExit()
{
    const QString text = ArchiveLength->text();
    const auto value = wholeNumber(text);
    if (!value) {
        m_prompts.error(tr("«%1» не является целым числом. Введите количество дней от %2 до %3.")
                            .arg(text)
                            .arg(MinArchiveDays)
                            .arg(MaxArchiveDays));
        // The text stays for the user to correct, and the spinner keeps the last number it
        // accepted.
        return;
    }
    if (*value > MaxArchiveDays) {
        m_prompts.message(tr("Количество дней не должно превышать 366!"));
        ArchiveLength->setText(QString::number(MaxArchiveDays));
        UpDownArchLeng->setPosition(MaxArchiveDays);
    } else if (*value < MinArchiveDays) {
        m_prompts.message(tr("Количество дней не должно быть меньше 1!"));
        ArchiveLength->setText(QString::number(MinArchiveDays));
        UpDownArchLeng->setPosition(MinArchiveDays);
    }
}

// Serves both the Help button and F1; until setHelpHook has supplied a function, it does nothing.
void ArchiveSettingsDialog::HelpButClick()
{
    if (m_help)
        m_help(HelpTopic);
}

bool ArchiveSettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ArchiveLength && event->type() == QEvent::FocusOut) {
        // Only a move to another control of the dialog, not a switch to another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Judging on a switch of window or an opened popup, such as the field's context menu,
        // would bring up a message while the user is still editing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ArchiveLengthExit();
    }
    // The event is passed on, not swallowed, so the field still does its own work on losing focus.
    return QDialog::eventFilter(watched, event);
}
