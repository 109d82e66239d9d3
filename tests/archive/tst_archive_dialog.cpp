/*
 * Drives the archive settings dialog with simulated keys, clicks and focus changes, then compares
 * four things: what the controls show, the shared SettingsState, the prompts recorded, and the
 * bytes of Settings.set. Constructing the dialog already reads that file and fills the state, so a
 * test that needs a file writes it first. Typed text is not judged while it is typed, but when
 * focus leaves the field or Enter is pressed. OK alone changes the state and the disk; Cancel and
 * the close box put the controls back.
 */
#include "archive/Settings.h"
#include "archive/UpDown.h"
#include "common/Cp1251.h"
#include "support/FindWidget.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Compared as a whole by failedWriteIsReported(), so it has to match the dialog's message
// character for character.
const QString WriteFailed =
    u"Настройки не сохранене в файле, т.к. запись на компакт диск не доступна. Скопируйте все "
    u"фалы, относящиеся к программе Sobytex на жесткий диск и запустите с него программу."_s;

// The controls a test drives, by their designer names.
QLineEdit *daysField(const QDialog &form)
{
    return childNamed<QLineEdit>(form, "ArchiveLength");
}
// Read separately from the field, because the two can differ: with "abc" in the field the spinner
// keeps its last number.
UpDown *daysSpinner(const QDialog &form)
{
    return childNamed<UpDown>(form, "UpDownArchLeng");
}
// Index 0 (*.doc) goes with ReportAsDoc 1 and a second file line of "0"; index 1 (*.txt) goes with
// ReportAsDoc 0 and a file line of "1". The number in the file is thus the index, the reverse of
// the flag.
QComboBox *reportType(const QDialog &form)
{
    return childNamed<QComboBox>(form, "ExtValue");
}

} // namespace

// Qt Test calls the private slots by name: init() and cleanup() run around every test and every
// data row, and a slot ending in _data supplies the rows for the test it is named after.
class TestArchiveDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void firstRunAndLayout();
    void daysFieldOnLeaving_data();
    void daysFieldOnLeaving();
    void spinnerStepsTheField();
    void cancelAndCloseBoxRestore();
    void okWritesToTheStartupFolder();
    void enterInTheFieldJudgesItFirst();
    void unreadableFileIsReportedAndKept_data();
    void unreadableFileIsReportedAndKept();
    void failedWriteIsReported();
    void helpOpensTopicTen();

private:
    // Shows the dialog active, with the days field focused and its text replaced by typing.
    void typeDays(ArchiveSettingsDialog &form, const QString &text);

    // Handed to the dialog as its settings folder. Held by pointer so that every run can have a
    // new, empty one.
    QTemporaryDir *m_startup = nullptr;
    // Serves as a working directory that differs from the settings folder, to show that saving
    // does not follow the current directory.
    QTemporaryDir *m_elsewhere = nullptr;
    QString m_cwd;
    // The dialog writes its results here, and one object serves all tests, so init() has to reset
    // it.
    SettingsState m_state;
    ScriptedPrompts m_prompts{ScriptedPrompts::Decline};
};

void TestArchiveDialog::init()
{
    m_cwd = QDir::currentPath();
    m_startup = new QTemporaryDir;
    m_elsewhere = new QTemporaryDir;
    QVERIFY(m_startup->isValid() && m_elsewhere->isValid());
    m_state = SettingsState{};
    // A fresh object drops the messages and errors of the previous run; the tests compare exact
    // lists and counts.
    m_prompts = ScriptedPrompts(ScriptedPrompts::Decline);
}

void TestArchiveDialog::cleanup()
{
    // Comes before the deletes because okWritesToTheStartupFolder() makes m_elsewhere current, and
    // some platforms refuse to remove a directory in use. The working directory also belongs to
    // the whole process and would leak into later tests.
    QDir::setCurrent(m_cwd);
    delete m_startup;
    delete m_elsewhere;
}

void TestArchiveDialog::typeDays(ArchiveSettingsDialog &form, const QString &text)
{
    // A second call within a test finds the form open and goes on with it; after Cancel or the
    // close box it shows the form again. The window must be active, or the field cannot get
    // keyboard focus.
    if (!form.isVisible()) {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    daysField(form)->setFocus();
    QVERIFY(daysField(form)->hasFocus());
    // With the old text selected the first key replaces it; otherwise "30" would be added to the
    // "366" already there.
    daysField(form)->selectAll();
    QTest::keyClicks(daysField(form), text);
    // Holds for "400", "-5" and "abc" too: the field accepts any of these as typed and leaves the
    // judgement for later.
    QCOMPARE(daysField(form)->text(), text);
}

void TestArchiveDialog::firstRunAndLayout()
{
    ArchiveSettingsDialog form(nullptr, m_state, m_prompts, m_startup->path());
    QCOMPARE(m_state.ArchiveDays, 366);
    QCOMPARE(m_state.ReportAsDoc, quint8(1));
    QCOMPARE(m_state.SettingsPath, QDir(m_startup->path()).absolutePath() + u'/');
    QVERIFY(m_state.fileLines.isEmpty());
    QVERIFY(m_prompts.messages.isEmpty());
    QVERIFY(QDir(m_startup->path()).isEmpty()); // created only by OK

    QCOMPARE(form.windowTitle(), u"Общие настройки"_s);
    QCOMPARE(form.size(), QSize(367, 268));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const QGroupBox *group = childNamed<QGroupBox>(form, "GroupBox1");
    QCOMPARE(group->title(), u"Для сохранения архива событий:"_s);
    QCOMPARE(childNamed<QLabel>(form, "Label1")->text(),
             u"При синхронизации журнала сохранять события за последние "_s);
    QCOMPARE(childNamed<QLabel>(form, "Label2")->text(), u"дней"_s);
    QCOMPARE(childNamed<QLabel>(form, "Label3")->text(),
             u"Выбрать тип архивного файла для печати и просмотра"_s);
    QCOMPARE(childNamed<QLabel>(form, "Label4")->text(), u"Название архивного файла"_s);
    QCOMPARE(reportType(form)->count(), 2);
    QCOMPARE(reportType(form)->itemText(0), u"*.doc"_s);
    // The trailing space belongs to the expected text, as it does in the Cancel button's caption.
    QCOMPARE(reportType(form)->itemText(1), u"*.txt "_s);
    QVERIFY(!reportType(form)->isEditable());
    QCOMPARE(childNamed<QLineEdit>(form, "Edit1")->text(), u"Archive_Sobytex-LK"_s);
    QVERIFY(!childNamed<QLineEdit>(form, "Edit1")->isEnabled());
    // Every control carries its designer name, by which it is found.
    for (const QWidget *control : form.findChildren<QWidget *>()) {
        // Only direct children of the form and of the group box are checked; widgets deeper down
        // are inner parts of a control and may have no name.
        if (control->parentWidget() == &form || control->parentWidget() == group)
            QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
    }
    QCOMPARE(childNamed<QPushButton>(form, "Confirm")->text(), u"OK"_s);
    QCOMPARE(childNamed<QPushButton>(form, "CancelBut")->text(), u"Отмена "_s);
    QCOMPARE(childNamed<QPushButton>(form, "HelpBut")->text(), u"Помощь"_s);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(daysField(form)->text(), u"366"_s);
    QCOMPARE(daysSpinner(form)->position(), 366);
    QCOMPARE(reportType(form)->currentIndex(), 0);
    // Every label shows its whole text within the fixed size.
    for (QLabel *label : {childNamed<QLabel>(form, "Label1"), childNamed<QLabel>(form, "Label2"),
                          childNamed<QLabel>(form, "Label3"), childNamed<QLabel>(form, "Label4")}) {
        // A wrapping label is measured by the height its text needs at the present width, a
        // single-line label by its preferred width.
        const bool fits = label->wordWrap()
                              ? label->heightForWidth(label->width()) <= label->height()
                              : label->sizeHint().width() <= label->width();
        QVERIFY2(fits, qPrintable(label->text()));
    }
}

void TestArchiveDialog::daysFieldOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("spinner");
    const QString tooMany = u"Количество дней не должно превышать 366!"_s;
    const QString tooFew = u"Количество дней не должно быть меньше 1!"_s;
    QTest::newRow("400") << u"400"_s << tooMany << u"366"_s << 366;
    // Twenty digits overflow even a 64-bit integer, yet the value must count as too many days and
    // not as text that is no number.
    QTest::newRow("huge") << u"99999999999999999999"_s << tooMany << u"366"_s << 366;
    QTest::newRow("0") << u"0"_s << tooFew << u"1"_s << 1;
    QTest::newRow("negative") << u"-5"_s << tooFew << u"1"_s << 1;
    QTest::newRow("in range") << u"30"_s << QString() << u"30"_s << 30;
    QTest::newRow("limit") << u"366"_s << QString() << u"366"_s << 366;
}

void TestArchiveDialog::daysFieldOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, field);
    QFETCH(int, spinner);
    ArchiveSettingsDialog form(nullptr, m_state, m_prompts, m_startup->path());
    typeDays(form, typed);
    QVERIFY(m_prompts.messages.isEmpty());
    reportType(form)->setFocus(); // focus leaves the field
    // Comparing the whole list also proves that the message comes once; an empty message in the
    // row means no prompt at all.
    QCOMPARE(m_prompts.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(daysField(form)->text(), field);
    QCOMPARE(daysSpinner(form)->position(), spinner);
    QVERIFY(m_prompts.errors.isEmpty());
}

void TestArchiveDialog::spinnerStepsTheField()
{
    ArchiveSettingsDialog form(nullptr, m_state, m_prompts, m_startup->path());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(daysSpinner(form)->upButton(), Qt::LeftButton);
    QCOMPARE(daysSpinner(form)->position(), 366); // no wrap-around
    QCOMPARE(daysField(form)->text(), u"366"_s);
    QTest::mouseClick(daysSpinner(form)->downButton(), Qt::LeftButton);
    QCOMPARE(daysField(form)->text(), u"365"_s);

    // The spinner follows a number typed in the field; text that is no number is only reported.
    typeDays(form, u"20"_s);
    // The position is already 20 while the field still has focus, so the next click up steps from
    // 20 to 21.
    QCOMPARE(daysSpinner(form)->position(), 20);
    QTest::mouseClick(daysSpinner(form)->upButton(), Qt::LeftButton);
    QCOMPARE(daysField(form)->text(), u"21"_s);
    typeDays(form, u"abc"_s);
    reportType(form)->setFocus();
    // Text that is no number goes to errors, not messages, and is left in the field, whereas a
    // number out of range is replaced by the nearest limit.
    QCOMPARE(m_prompts.errors.size(), 1);
    QVERIFY(m_prompts.errors.first().contains(u"«abc»"_s));
    QCOMPARE(daysField(form)->text(), u"abc"_s);
    QCOMPARE(daysSpinner(form)->position(), 21);

    // OK stores the spinner's position, never the field's text.
    QTest::mouseClick(childNamed<QPushButton>(form, "Confirm"), Qt::LeftButton);
    QCOMPARE(m_state.ArchiveDays, 21);
}

void TestArchiveDialog::cancelAndCloseBoxRestore()
{
    ArchiveSettingsDialog form(nullptr, m_state, m_prompts, m_startup->path());
    typeDays(form, u"30"_s);
    reportType(form)->setCurrentIndex(1);
    QTest::mouseClick(childNamed<QPushButton>(form, "CancelBut"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QCOMPARE(m_state.ArchiveDays, 366);
    QCOMPARE(m_state.ReportAsDoc, quint8(1));
    QCOMPARE(daysField(form)->text(), u"366"_s);
    QCOMPARE(daysSpinner(form)->position(), 366);
    QCOMPARE(reportType(form)->currentIndex(), 0);

    typeDays(form, u"12"_s);
    reportType(form)->setCurrentIndex(1);
    form.close(); // the close box
    QVERIFY(!form.isVisible());
    QCOMPARE(m_state.ArchiveDays, 366);
    form.show();
    QCOMPARE(daysField(form)->text(), u"366"_s);
    QCOMPARE(daysSpinner(form)->position(), 366);
    QCOMPARE(reportType(form)->currentIndex(), 0);
    // Neither way of leaving the dialog creates the settings file.
    QVERIFY(QDir(m_startup->path()).isEmpty());
    QVERIFY(m_prompts.messages.isEmpty());
}

void TestArchiveDialog::okWritesToTheStartupFolder()
{
    const QString file = m_startup->filePath(u"Settings.set"_s);
    // Must precede the constructor, which reads the file. The third line is one the dialog has no
    // control for, and its Cyrillic text shows whether the encoding survives a rewrite.
    QVERIFY(writeFile(file, Cp1251::encode(u"100\r\n0\r\nзаметка\r\n"_s)));
    ArchiveSettingsDialog form(nullptr, m_state, m_prompts, m_startup->path());
    QCOMPARE(m_state.ArchiveDays, 100);
    QCOMPARE(m_state.ReportAsDoc, quint8(1));

    // A file dialog has moved the working directory since start-up.
    QVERIFY(QDir::setCurrent(m_elsewhere->path()));
    typeDays(form, u"30"_s);
    reportType(form)->setCurrentIndex(1);
    QTest::mouseClick(childNamed<QPushButton>(form, "Confirm"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QVERIFY(m_prompts.messages.isEmpty());
    QCOMPARE(m_state.ArchiveDays, 30);
    QCOMPARE(m_state.ReportAsDoc, quint8(0));
    // The first two lines change from 100 to 30 and from 0 to 1, while the extra line returns byte
    // for byte.
    QCOMPARE(readFile(file), Cp1251::encode(u"30\r\n1\r\nзаметка\r\n"_s));
    QVERIFY(QDir(m_elsewhere->path()).isEmpty());

    form.show();
    QCOMPARE(daysField(form)->text(), u"30"_s);
    QCOMPARE(reportType(form)->currentIndex(), 1);
}

void TestArchiveDialog::enterInTheFieldJudgesItFirst()
{
    ArchiveSettingsDialog form(nullptr, m_state, m_prompts, m_startup->path());
    typeDays(form, u"400"_s);
    // Enter acts as OK while the field still has focus. The 400 must be cut to 366 before it is
    // stored, or the state and the file would receive a number over the limit.
    QTest::keyClick(daysField(form), Qt::Key_Return);
    QVERIFY(!form.isVisible());
    QCOMPARE(m_prompts.messages, QStringList{u"Количество дней не должно превышать 366!"_s});
    QCOMPARE(m_state.ArchiveDays, 366);
    QCOMPARE(readFile(m_startup->filePath(u"Settings.set"_s)), QByteArray("366\r\n0\r\n"));
}

void TestArchiveDialog::unreadableFileIsReportedAndKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("days no number") << QByteArray("abc\r\n0\r\n");
    // Fewer than one day would cut every archive to its newest date.
    QTest::newRow("no days") << QByteArray("0\r\n1\r\n");
    QTest::newRow("negative days") << QByteArray("-3\r\n0\r\n");
}

void TestArchiveDialog::unreadableFileIsReportedAndKept()
{
    QFETCH(QByteArray, bytes);
    const QString file = m_startup->filePath(u"Settings.set"_s);
    QVERIFY(writeFile(file, bytes));
    ArchiveSettingsDialog form(nullptr, m_state, m_prompts, m_startup->path());
    QCOMPARE(m_state.ArchiveDays, 366);
    // In the "no days" row the second line is 1, which alone would give 0 here. A bad first line
    // therefore discards the whole file, not just the day count.
    QCOMPARE(m_state.ReportAsDoc, quint8(1));
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages.first().contains(QDir::toNativeSeparators(file)) &&
                 m_prompts.messages.first().endsWith(
                     u"; файл будет перезаписан, когда вы нажмете OK в окне «Общие настройки»."_s),
             qPrintable(m_prompts.messages.first()));
    // Reporting the problem leaves the bytes alone; they are replaced by the defaults only on OK.
    QCOMPARE(readFile(file), bytes);

    form.show();
    QTest::mouseClick(childNamed<QPushButton>(form, "Confirm"), Qt::LeftButton);
    QCOMPARE(readFile(file), QByteArray("366\r\n0\r\n"));
}

void TestArchiveDialog::failedWriteIsReported()
{
    // A folder where the file should be: it can be neither read nor replaced.
    QVERIFY(QDir(m_startup->path()).mkdir(u"Settings.set"_s));
    ArchiveSettingsDialog form(nullptr, m_state, m_prompts, m_startup->path());
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages.first().contains(u"не прочитан: это папка, а не файл. Действуют"_s),
             qPrintable(m_prompts.messages.first()));
    typeDays(form, u"7"_s);
    QTest::mouseClick(childNamed<QPushButton>(form, "Confirm"), Qt::LeftButton);
    // The first message came from the constructor's failed read, the second from the failed write
    // on OK.
    QCOMPARE(m_prompts.messages.size(), 2);
    QCOMPARE(m_prompts.messages.last(), WriteFailed);
    QVERIFY(!form.isVisible());
    QCOMPARE(m_state.ArchiveDays, 7); // in effect for this run
}

void TestArchiveDialog::helpOpensTopicTen()
{
    ArchiveSettingsDialog form(nullptr, m_state, m_prompts, m_startup->path());
    QList<int> topics;
    form.setHelpHook([&](int topic) { topics << topic; });
    form.show();
    QTest::mouseClick(childNamed<QPushButton>(form, "HelpBut"), Qt::LeftButton);
    // Comparing the whole list shows that one click calls the hook exactly once; the dialog then
    // stays open.
    QCOMPARE(topics, QList<int>{10});
    QVERIFY(form.isVisible());
}

// Supplies main() with the application object the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestArchiveDialog)
#include "tst_archive_dialog.moc"
