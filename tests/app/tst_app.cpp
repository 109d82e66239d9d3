#include "support/FindWidget.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "app/About.h"
#include "app/Application.h"
#include "app/EventTableModel.h"
#include "app/FindBar.h"
#include "app/HelpWindow.h"
#include "app/Main.h"
#include "app/PortComboBox.h"
#include "app/StatsWindow.h"
#include "app/WidgetPrompts.h"
#include "archive/Settings.h"
#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "files/LogFile.h"
#include "filter/CriteriaPanel.h"
#include "link/BytePort.h"
#include "link/PortNames.h"
#include "sim/DemoLog.h"
#include "sim/PortFactory.h"
#include "sim/SimulatedPanelPort.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <QTextBrowser>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A separator reads "-"; one with a caption, which some styles draw beside its line, "-caption".
// The mnemonics' marks are left out.
QStringList menuTexts(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << (a->isSeparator() ? u"-"_s + a->text() : a->text().remove(u'&'));
    return out;
}

// Every item of a menu (or the menu bar) has one mnemonic, and no two share a letter.
QStringList mnemonicFaults(const QList<QAction *> &items)
{
    QStringList faults;
    QSet<QChar> letters;
    for (const QAction *a : items) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString text = a->text();
        const qsizetype mark = text.indexOf(u'&');
        if (mark < 0 || mark + 1 >= text.size() || text.count(u'&') != 1) {
            faults << u"no single mnemonic: "_s + text;
            continue;
        }
        const QChar letter = text.at(mark + 1).toLower();
        if (letters.contains(letter))
            faults << u"mnemonic used twice: "_s + text;
        letters.insert(letter);
    }
    return faults;
}

// Runs check once the next modal dialog is up, then closes it with its OK button.
void whenModalShown(const std::function<void(QWidget *)> &check)
{
    QTimer::singleShot(0, [check] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        check(modal);
        auto *ok = modal->findChild<QPushButton *>(u"OK"_s);
        QVERIFY(ok);
        ok->click();
    });
}

// Answers the modal dialogs of a run as they come up, one step for each new dialog, and notes
// what each was: "box: <text>" or "file: <title>".
class ModalSteps : public QObject {
public:
    explicit ModalSteps(QList<std::function<void(QWidget *)>> steps) : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(10);
    }
    qsizetype left() const { return m_steps.size(); }
    QStringList seen;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_last || m_steps.isEmpty())
            return;
        m_last = modal;
        if (const auto *box = qobject_cast<QMessageBox *>(modal))
            seen << u"box: "_s + box->text();
        else
            seen << u"file: "_s + modal->windowTitle();
        m_steps.takeFirst()(modal);
    }

    QList<std::function<void(QWidget *)>> m_steps;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

// Types a path into a file dialog's name field, as the user would. selectFile() would leave the
// field alone once it has the focus, which it gets at a moment of its own on a busy machine: the
// dialog then took the proposed name instead.
void typeFileName(QFileDialog *dialog, const QString &path)
{
    auto *edit = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
    QVERIFY(edit);
    edit->setText(path);
}

// Presses a button of a message box by its role.
std::function<void(QWidget *)> press(QMessageBox::StandardButton which)
{
    return [which](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box && box->button(which));
        box->button(which)->click();
    };
}

// The window with the real dialogs and a download of 25 events from the simulated panel done.
struct RealWindow {
    WidgetPrompts prompts{nullptr};
    MainWindow form{prompts, QDate(2007, 3, 15)};

    RealWindow()
    {
        prompts.setParent(&form);
        form.setReceptionPause(1);
        form.setPortFactory([](const PortEntry &, int) -> std::unique_ptr<BytePort> {
            return std::make_unique<SimulatedPanelPort>(
                DemoLog::make(DemoLog::DefaultSeed, 25,
                              QDateTime(QDate(2007, 3, 14), QTime(18, 0))),
                PanelSimulator::Options(), 5);
        });
        form.show();
    }
    void download()
    {
        ModalSteps steps({press(QMessageBox::Ok)}); // the reception's message
        childNamed<QPushButton>(form, "ReadButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form.receptionRunning() && steps.left() == 0, 20000);
        QCOMPARE(form.events().rowCount(), 25 + 1);
    }
};

// A key as the keyboard gives it: to the open menu, else to the widget with the focus, else to
// the window in front (or fallback, when the platform has none in front). text: the letter typed,
// which is what a menu's mnemonic answers to.
void press(int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {},
           QWidget *fallback = nullptr)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        target = fallback;
    QVERIFY(target);
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, modifiers);
}

// Alt and the underlined letter of a menu, then the underlined letter of its item.
void menuItem(QChar menu, QChar item, QWidget *window)
{
    press(menu.toUpper().unicode(), Qt::AltModifier, QString(menu.toLower()), window);
    QTRY_VERIFY(QApplication::activePopupWidget());
    press(item.toUpper().unicode(), {}, QString(item.toLower()), window);
}

// Tab until the focus is on target, as a user walks the controls.
bool tabTo(const QWidget *target, QWidget *window)
{
    for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
        press(Qt::Key_Tab, {}, {}, window);
    return QApplication::focusWidget() == target;
}

QString screenshotPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(SOBYTEX_SCREENSHOT_DIR));
    return QStringLiteral(SOBYTEX_SCREENSHOT_DIR "/") + name;
}

} // namespace

class TestApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void qtTextsAreRussian();
    void modelFollowsTheTable();
    void gridTakesAMillionRows();
    void gridPaintsEveryColumn();
    void startUpState();
    void buttons_data();
    void buttons();
    void menu();
    void tabsSetTheActions_data();
    void tabsSetTheActions();
    void languageItems();
    void aboutBoxTwice();
    void helpTopics();
    void helpPagesAndLinks();
    void closingWithNothingReceivedAsksNothing();
    void closingQuestionHasAWayBack_data();
    void closingQuestionHasAWayBack();
    void replacingAsksOnceInTheRealDialogs();
    void shownWindowWithManyEventsGoesAwayCleanly();
    void screenshots();
    void captionsAreExact_data();
    void captionsAreExact();
    void fileDialogsStartWhereTheLastChoiceWas();
    void keyboardShortcuts_data();
    void keyboardShortcuts();
    void keyboardStartsAtThePortAndTabLeavesTheTable();
    void nextRunRemembersPlacePortAndSpeed();
    void escapeAndF1WhereverTheFocusIs();
    void keyboardOnlyWalk();
};

void TestApp::initTestCase()
{
    // As the program starts; the file dialogs are Qt's own, so the test can answer them.
    SetUpApplication();
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Qt's own buttons and reasons speak the program's language; on Windows from the catalogs that
// ship beside the program.
void TestApp::qtTextsAreRussian()
{
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Отмена"_s);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), u"Открыть"_s);
}

void TestApp::modelFollowsTheTable()
{
    EventTable table;
    EventTableModel model(table);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(model.rowCount(), EventTable::StartRowCount - 1);
    QCOMPARE(model.columnCount(), 7);
    for (int c = 0; c < 7; ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), EventTable::headings().at(c));
    QCOMPARE(model.data(model.index(0, 0)).toString(), u"   1"_s);
    QCOMPARE(model.data(model.index(13, 0)).toString(), u"   14"_s);
    QCOMPARE(model.data(model.index(0, 3)).toString(), QString());
    QVERIFY(!(model.flags(model.index(0, 3)) & Qt::ItemIsEditable));

    table.setRowCount(1);
    table.appendEventLine(Cp1251::encode(u"05.03.07*09:05:00*Тревога *объект*Тревога ШС:*пульт*"));
    table.setNumbering(u" "_s);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.reload();
    QCOMPARE(resets.size(), 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, 0)).toString(), u" 1"_s);
    QCOMPARE(model.data(model.index(0, 3)).toString(), u"Тревога "_s);
    QCOMPARE(model.data(model.index(0, 6)).toString(), u"пульт"_s);
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), u" 1"_s);

    // A table without event rows (an empty log) has no model rows; the headings stay.
    table.setRowCount(1);
    model.reload();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), u"    Дата"_s);
}

void TestApp::gridTakesAMillionRows()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    QTableView *grid = childNamed<QTableView>(form, "StringGrid1");
    const int firstWidth = grid->columnWidth(3);
    const int rowHeight = grid->rowHeight(0);
    QVERIFY(firstWidth > grid->fontMetrics().horizontalAdvance(u"Включение питания:"_s));

    EventTable big;
    big.setRowCount(1);
    const QByteArray line =
        Cp1251::encode(u"01.01.07*00:00:00*Взят *объект17*Восст.связи с МР:*РПД5*");
    big.reserve(1'000'001, line.size() * 1'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        big.appendEventLine(line);
    EventTableModel model(big);
    grid->setModel(&model);
    form.show();
    grid->scrollToBottom();
    QApplication::processEvents();

    QCOMPARE(grid->model()->rowCount(), 1'000'000);
    QCOMPARE(grid->columnWidth(3), firstWidth);
    QCOMPARE(grid->rowHeight(999'999), rowHeight);
    QVERIFY(grid->rowAt(grid->viewport()->height() - 2) > 999'000);
    QCOMPARE(model.data(model.index(999'999, 0)).toString(), u"   1000000"_s);
    QCOMPARE(model.data(model.index(999'999, 5)).toString(), u"Восст.связи с МР:"_s);
}

void TestApp::gridPaintsEveryColumn()
{
    // The numbering column is drawn like the header; the cells beside it must still show.
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    EventTable table;
    table.setRowCount(1);
    for (int i = 0; i < 3; ++i)
        table.appendEventLine(Cp1251::encode(u"05.03.07*09:05:00*ПОЖАР *объект17*Пожар ШС:*РПД5*"));
    EventTableModel model(table);
    QTableView *grid = childNamed<QTableView>(form, "StringGrid1");
    grid->setModel(&model);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shot = grid->viewport()->grab().toImage();
    // Dark pixels inside the second row's cells, off their borders: a lone thin digit in the
    // numbering column gives a dozen, a cell left unpainted none.
    const int top = grid->rowViewportPosition(1);
    for (int c = 0; c < 7; ++c) {
        int ink = 0;
        const int left = grid->columnViewportPosition(c);
        for (int x = left + 2; x < left + grid->columnWidth(c) - 2 && x < shot.width(); ++x)
            for (int y = top + 2; y < top + grid->rowHeight(1) - 2; ++y)
                ink += qGray(shot.pixel(x, y)) < 110;
        QVERIFY2(ink > 5, qPrintable(u"column %1 shows no text"_s.arg(c)));
    }
}

void TestApp::startUpState()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);

    QCOMPARE(form.windowTitle(),
             u"Программа \"Журнал событий\" для Ровен-470-ЛК (для версии ПО прибора 5_3 и выше)"_s);
    // The window can be resized and maximised.
    QVERIFY(form.minimumSize() != form.maximumSize());
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);

    QTabWidget *tabs = childNamed<QTabWidget>(form, "PageControl1");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), u" Содержимое журнала "_s);
    QCOMPARE(tabs->tabText(1), u"  Фильтры   "_s);
    QCOMPARE(tabs->tabText(2), u"   Отчет   "_s);
    QCOMPARE(tabs->widget(0), childNamed<QWidget>(form, "TabSheet1"));
    QCOMPARE(tabs->widget(2), childNamed<QWidget>(form, "TabSheet3"));
    QVERIFY(tabs->isTabVisible(0));
    QVERIFY(tabs->isTabVisible(1));
    QVERIFY(!tabs->isTabVisible(2));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(form.isTabHighlighted(0));
    QVERIFY(!form.isTabHighlighted(1));
    QVERIFY(tabs->isEnabled() && tabs->tabBar()->isEnabled());
    QVERIFY(childNamed<QWidget>(form, "TabSheet1")
                ->isAncestorOf(childNamed<QTableView>(form, "StringGrid1")));
    QVERIFY(childNamed<QWidget>(form, "TabSheet2")
                ->isAncestorOf(childNamed<CriteriaPanel>(form, "Panel1")));
    QVERIFY(childNamed<QWidget>(form, "TabSheet3")
                ->isAncestorOf(childNamed<QTableView>(form, "StringGrid2")));

    // The event table: headings, 15 rows numbered with three blanks, nothing else.
    const QAbstractItemModel *grid = childNamed<QTableView>(form, "StringGrid1")->model();
    QCOMPARE(grid->rowCount(), 14);
    QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), u"   №"_s);
    QCOMPARE(grid->headerData(3, Qt::Horizontal).toString(), u"         Cобытие"_s);
    QCOMPARE(grid->headerData(3, Qt::Horizontal).toString().at(9), u'C');
    QCOMPARE(grid->data(grid->index(0, 0)).toString(), u"   1"_s);
    QCOMPARE(grid->data(grid->index(13, 0)).toString(), u"   14"_s);
    QCOMPARE(grid->data(grid->index(0, 1)).toString(), QString());
    QCOMPARE(childNamed<QTableView>(form, "StringGrid1")->editTriggers(),
             QAbstractItemView::NoEditTriggers);
    QVERIFY(childNamed<QTableView>(form, "StringGrid1")->verticalHeader()->sectionResizeMode(0) ==
            QHeaderView::Fixed);

    QStringList ports;
    for (int i = 0; i < 10; ++i)
        ports << childNamed<PortComboBox>(form, "PortNumber")->itemText(i);
    QCOMPARE(ports.first(), u"com 1"_s);
    QCOMPARE(ports.last(), u"com 10"_s);
    QCOMPARE(childNamed<PortComboBox>(form, "PortNumber")->currentIndex(), 0);
    QCOMPARE(childNamed<QComboBox>(form, "Speed")->count(), 2);
    QCOMPARE(childNamed<QComboBox>(form, "Speed")->itemText(0), u"1200 бод"_s);
    QCOMPARE(childNamed<QComboBox>(form, "Speed")->itemText(1), u"4800 бод"_s);
    QCOMPARE(childNamed<QComboBox>(form, "Speed")->currentIndex(), 0);
    QVERIFY(!childNamed<PortComboBox>(form, "PortNumber")->isEditable() &&
            !childNamed<QComboBox>(form, "Speed")->isEditable());

    QCOMPARE(childNamed<QLabel>(*form.centralWidget(), "Label1")->text(), u"версия 1_0"_s);
    QCOMPARE(childNamed<QProgressBar>(form, "pb1")->minimum(), 0);
    QCOMPARE(childNamed<QProgressBar>(form, "pb1")->maximum(), 100);
    QCOMPARE(childNamed<QProgressBar>(form, "pb1")->value(), 0);
    QCOMPARE(form.statusText(), QString());
    QVERIFY(!form.logSaved());
    QVERIFY(!form.logFromDevice());
}

void TestApp::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("ReadButton") << u"ReadButton"_s << u"Считать журнал"_s
                                << u"прием журнала событий от прибора Р-470 "_s << true;
    QTest::newRow("CancelButton") << u"CancelButton"_s << u"Остановить"_s
                                  << u"остановка приема журнала событий от прибора Р-470"_s
                                  << false;
    QTest::newRow("SaveButton")
        << u"SaveButton"_s << u"Сохранить всё "_s
        << u"запись всего журнала событий в *.mes файл с одновременной записью в (*.doc/*.txt) файл "_s
        << true;
    QTest::newRow("LoadButton") << u"LoadButton"_s << u"Открыть файл"_s
                                << u"открытие журнала событий из *.mes файла "_s << true;
    QTest::newRow("SaveSyncBut")
        << u"SaveSyncBut"_s << u"Сохранить с синхр."_s
        << u"добавление событий в хронол. порядке в архивный файл Archive_Sobytex-LK.mes ( *.doc/*.txt)  "_s
        << true;
    QTest::newRow("SaveAsButton")
        << u"SaveAsButton"_s << u"Сохранить выбран. "_s
        << u"запись выборки из журнала событий в *.mes файл с одновременной записью в (*.doc/*.txt)  файл "_s
        << false;
    QTest::newRow("HelpBut") << u"HelpBut"_s << u"Help"_s << u"Вызов справки"_s << true;
}

void TestApp::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    auto *button = form.findChild<QPushButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), hint);
    QCOMPARE(button->isEnabled(), enabled);
}

void TestApp::menu()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    QStringList top;
    for (const QAction *a : form.menuBar()->actions())
        top << a->text().remove(u'&');
    QCOMPARE(top, (QStringList{u"Файл"_s, u"Сервис"_s, u"Помощь"_s}));
    for (const QList<QAction *> &items :
         {form.menuBar()->actions(), childNamed<QMenu>(form, "N2")->actions(),
          childNamed<QMenu>(form, "N1")->actions(), childNamed<LanguageMenu>(form, "N8")->actions(),
          childNamed<QMenu>(form, "HelpLine")->actions()}) {
        const QStringList faults = mnemonicFaults(items);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
    }
    QCOMPARE(menuTexts(childNamed<QMenu>(form, "N2")),
             (QStringList{u"Открыть ..."_s, u"Сохранить все ..."_s, u"Сохранить выбранное ..."_s,
                          u"Сохранить с синхронизацией ..."_s, u"-"_s, u"Печать ..."_s,
                          u"Сохранить в PDF ..."_s, u"Экспорт в CSV ..."_s,
                          u"Экспорт в Excel ..."_s, u"-"_s, u"Выход"_s}));
    QCOMPARE(menuTexts(childNamed<QMenu>(form, "N1")),
             (QStringList{u"Настройки ..."_s, u"Язык"_s, u"Найти ..."_s, u"Статистика ..."_s,
                          u"Записывать обмен с прибором"_s}));
    QCOMPARE(menuTexts(childNamed<LanguageMenu>(form, "N8")),
             (QStringList{u"Русский"_s, u"Английский"_s, u"Татарский"_s}));
    QCOMPARE(menuTexts(childNamed<QMenu>(form, "HelpLine")),
             (QStringList{u"Вызов Help"_s, u"-"_s, u"О программе ..."_s}));

    QVERIFY(childNamed<QAction>(form, "Open")->isEnabled() &&
            childNamed<QAction>(form, "Save")->isEnabled() &&
            childNamed<QAction>(form, "SaveSync")->isEnabled());
    QVERIFY(!childNamed<QAction>(form, "SaveChosen")->isEnabled());
    QVERIFY(childNamed<QAction>(form, "RusLang")->isChecked());
    QVERIFY(!childNamed<QAction>(form, "EnglLang")->isChecked() &&
            !childNamed<QAction>(form, "TatarLang")->isChecked());
    QVERIFY(childNamed<QAction>(form, "RusLang")->isVisible() &&
            childNamed<QAction>(form, "EnglLang")->isVisible());
    QVERIFY(!childNamed<QAction>(form, "TatarLang")->isVisible());
}

void TestApp::tabsSetTheActions_data()
{
    // tab, then ReadButton (after it was disabled), Save, Load, SaveAs, SaveSync buttons and the
    // menu items Open, Save, SaveSync, SaveChosen.
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QList<bool>>("actions");
    QTest::newRow("events") << 0 << false
                            << QList<bool>{true, true, false, true, true, true, true, false};
    QTest::newRow("filters") << 1 << true
                             << QList<bool>{false, false, false, false, false, false, false, false};
    QTest::newRow("report") << 2 << true
                            << QList<bool>{false, false, true, false, false, false, false, true};
}

void TestApp::tabsSetTheActions()
{
    QFETCH(int, tab);
    QFETCH(bool, read);
    QFETCH(QList<bool>, actions);
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    childNamed<QTabWidget>(form, "PageControl1")->setTabVisible(2, true);
    childNamed<QTabWidget>(form, "PageControl1")
        ->setCurrentIndex(tab == 0 ? 1 : 0); // start from another tab
    childNamed<QPushButton>(form, "ReadButton")->setEnabled(false);
    childNamed<QTabWidget>(form, "PageControl1")
        ->setCurrentIndex(tab); // the tab change runs tabChanged

    QCOMPARE(childNamed<QPushButton>(form, "ReadButton")->isEnabled(),
             read); // the event table's tab leaves it as it was
    const QList<bool> seen{childNamed<QPushButton>(form, "SaveButton")->isEnabled(),
                           childNamed<QPushButton>(form, "LoadButton")->isEnabled(),
                           childNamed<QPushButton>(form, "SaveAsButton")->isEnabled(),
                           childNamed<QPushButton>(form, "SaveSyncBut")->isEnabled(),
                           childNamed<QAction>(form, "Open")->isEnabled(),
                           childNamed<QAction>(form, "Save")->isEnabled(),
                           childNamed<QAction>(form, "SaveSync")->isEnabled(),
                           childNamed<QAction>(form, "SaveChosen")->isEnabled()};
    QCOMPARE(seen, actions);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(form.isTabHighlighted(i), i == tab);
    QCOMPARE(childNamed<QTabWidget>(form, "PageControl1")->tabBar()->tabTextColor(tab),
             form.palette().color(QPalette::Highlight));
}

void TestApp::languageItems()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    const auto backToRussian =
        qScopeGuard([&form] { childNamed<QAction>(form, "RusLang")->trigger(); });

    childNamed<QAction>(form, "EnglLang")->trigger(); // switches at once and takes the tick
    QVERIFY(prompts.take().isEmpty());
    QVERIFY(childNamed<QAction>(form, "EnglLang")->isChecked());
    QVERIFY(!childNamed<QAction>(form, "RusLang")->isChecked());
    QTRY_COMPARE(childNamed<LanguageMenu>(form, "N8")->title(), u"&Language"_s);

    childNamed<QAction>(form, "TatarLang")
        ->trigger(); // only answers: the tick stays on the language shown
    QCOMPARE(prompts.take(), QStringList{u"message:   Манда юк сезге!"_s});
    QVERIFY(childNamed<QAction>(form, "EnglLang")->isChecked());
    QVERIFY(!childNamed<QAction>(form, "TatarLang")->isChecked());

    childNamed<QAction>(form, "RusLang")->trigger();
    QVERIFY(childNamed<QAction>(form, "RusLang")->isChecked());
    QVERIFY(!childNamed<QAction>(form, "EnglLang")->isChecked());
    QTRY_COMPARE(childNamed<LanguageMenu>(form, "N8")->title(), u"&Язык"_s);
    childNamed<QAction>(form, "RusLang")
        ->trigger(); // an exclusive item stays ticked when chosen again
    QVERIFY(childNamed<QAction>(form, "RusLang")->isChecked());
    QVERIFY(prompts.take().isEmpty());
    QCOMPARE(childNamed<QMenu>(form, "N2")->title(), u"&Файл"_s);
}

void TestApp::aboutBoxTwice()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    childNamed<QLabel>(*form.centralWidget(), "Label1")->setText(u"версия 1_0"_s);
    auto *about = new AboutBox(childNamed<QLabel>(*form.centralWidget(), "Label1")->text(), &form);
    form.setAboutBox(about);

    QStringList seen[2];
    for (QStringList &texts : seen) {
        whenModalShown([&texts, about](QWidget *modal) {
            QCOMPARE(modal, about);
            texts << about->windowTitle() << childNamed<QLabel>(*about, "Label1")->text()
                  << childNamed<QLabel>(*about, "VersionLabel")->text()
                  << childNamed<QLabel>(*about, "Label3")->text()
                  << childNamed<QLabel>(*about, "Label2")->text()
                  << childNamed<QLabel>(*about, "Label5")->text()
                  << childNamed<QPushButton>(*about, "OK")->text();
        });
        childNamed<QAction>(form, "About")->trigger();
        QVERIFY(!about->isVisible());
    }
    QCOMPARE(seen[0], seen[1]);
    QCOMPARE(seen[0].mid(0, 5),
             (QStringList{u"О программе"_s, u"Sobytex-LK"_s, u"версия 1_0"_s,
                          u"(для ПО прибора 5_3 и выше)"_s,
                          u"По вопросам работоспособности программы обращаться по e-mail: "_s}));
    QVERIFY(seen[0].at(5).contains(u"@"_s));
    QCOMPARE(seen[0].at(6), u"OK"_s);
    QVERIFY(childNamed<QLabel>(*about, "Label1")->font().pointSizeF() >
            form.font().pointSizeF() * 1.5);
    QCOMPARE(childNamed<QFrame>(*about, "Bevel3")->frameShadow(), QFrame::Raised);
    QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));

    // The version is copied once, when the box is made.
    childNamed<QLabel>(*form.centralWidget(), "Label1")->setText(u"версия 2_0"_s);
    QCOMPARE(childNamed<QLabel>(*about, "VersionLabel")->text(), u"версия 1_0"_s);
}

void TestApp::helpTopics()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    QVERIFY(!form.helpWindow());
    childNamed<QPushButton>(*form.centralWidget(), "HelpBut")->click();
    QVERIFY(form.helpWindow());
    QVERIFY(form.helpWindow()->isVisible());
    QCOMPARE(form.helpWindow()->currentPage(), QUrl(u"qrc:/help/index.html"_s));
    QVERIFY(childNamed<QTextBrowser>(*form.helpWindow(), "HelpBrowser")
                ->toPlainText()
                .contains(u"Содержание"_s));

    form.showHelpTopic(10);
    QCOMPARE(form.helpWindow()->currentPage(), QUrl(u"qrc:/help/settings.html"_s));
    QVERIFY(childNamed<QTextBrowser>(*form.helpWindow(), "HelpBrowser")
                ->toPlainText()
                .contains(u"Settings.set"_s));

    childNamed<QAction>(form, "N7")->trigger(); // the menu item does what the button does
    QCOMPARE(form.helpWindow()->currentPage(), QUrl(u"qrc:/help/index.html"_s));
    QVERIFY(prompts.take().isEmpty());
}

void TestApp::helpPagesAndLinks()
{
    // Every page is compiled in, has a title and links only to pages that exist.
    QStringList pages;
    QDirIterator it(u":/help"_s, {u"*.html"_s});
    while (it.hasNext())
        pages << QFileInfo(it.next()).fileName();
    for (const char *needed :
         {"index.html", "connect.html", "download.html", "table.html", "filter.html", "files.html",
          "archive.html", "settings.html", "print.html"})
        QVERIFY2(pages.contains(QString::fromLatin1(needed)), needed);
    QVERIFY(QFile::exists(u":/help/style.css"_s));

    const QRegularExpression link(u"href=\"([^\"#:]+)(#[^\"]*)?\""_s);
    for (const QString &page : pages) {
        QFile file(u":/help/"_s + page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY2(html.contains(u"<title>"_s), qPrintable(page));
        for (auto m = link.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            QVERIFY2(QFile::exists(u":/help/"_s + target), qPrintable(page + u" -> "_s + target));
        }
    }
    // The port page tells Linux users about the ports map and the dialout group.
    QFile connect(u":/help/connect.html"_s);
    QVERIFY(connect.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(connect.readAll());
    QVERIFY(text.contains(u"ports.ini"_s));
    QVERIFY(text.contains(u"dialout"_s));
}

void TestApp::closingWithNothingReceivedAsksNothing()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    form.show();
    QVERIFY(form.close());
    QVERIFY(prompts.take().isEmpty());
}

// The real box of the closing question: "Да", "Нет" and "Отмена"; Escape, the box's close
// button and "Отмена" keep the program open with the events received.
void TestApp::closingQuestionHasAWayBack_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Escape") << u"Escape"_s << false;
    QTest::newRow("the box's close button") << u"close"_s << false;
    QTest::newRow("Отмена") << u"Отмена"_s << false;
    QTest::newRow("Нет") << u"Нет"_s << true;
}

void TestApp::closingQuestionHasAWayBack()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    RealWindow w;
    w.download();

    QStringList buttons;
    ModalSteps steps({[&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        for (const QAbstractButton *b : box->buttons())
            buttons << b->text();
        if (answer == u"Escape"_s) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (answer == u"close"_s) {
            box->close();
        } else if (QAbstractButton *button =
                       box->button(answer == u"Нет"_s ? QMessageBox::No : QMessageBox::Cancel)) {
            button->click();
        } else {
            box->done(QMessageBox::No); // a box without the button ends all the same
            QFAIL("no such button");
        }
    }});
    QCOMPARE(w.form.close(), closes);
    QCOMPARE(steps.seen, QStringList{u"box: На вкладке 'Содержимое журнала' есть несохраненные "
                                     u"события. Продолжить процедуру выхода из программы с "
                                     u"записью их на диск? "_s});
    buttons.sort();
    QCOMPARE(buttons, (QStringList{u"&Да"_s, u"&Нет"_s, u"Отмена"_s}));
    QCOMPARE(w.form.isVisible(), !closes);
    QCOMPARE(w.form.events().rowCount(), 25 + 1);
    QVERIFY(!w.form.logSaved());
}

// Choosing a file that is there in Qt's own save dialog brings one question, the program's:
// the dialog does not ask as well. "Нет", the default, brings the dialog back on the name chosen.
void TestApp::replacingAsksOnceInTheRealDialogs()
{
    QTemporaryDir dir;
    const QString home = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(home); });
    const QString log = dir.filePath(u"first.mes"_s);
    QVERIFY(writeFile(log, "old log\r\n"));
    RealWindow w;
    w.download();

    QString offered;
    ModalSteps steps({[&](QWidget *modal) {
                          auto *dialog = qobject_cast<QFileDialog *>(modal);
                          QVERIFY(dialog);
                          typeFileName(dialog, log);
                          static_cast<QDialog *>(dialog)->accept();
                      },
                      // Enter answers "Нет": a stray key replaces nothing.
                      [](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Return); },
                      [&](QWidget *modal) {
                          auto *dialog = qobject_cast<QFileDialog *>(modal);
                          QVERIFY(dialog);
                          if (auto *edit = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s))
                              offered = edit->text();
                          dialog->reject();
                      }});
    childNamed<QPushButton>(w.form, "SaveButton")->click();
    // Qt's own dialogs read the folder first: slow on a busy machine.
    QTRY_COMPARE_WITH_TIMEOUT(steps.left(), 0, 20000);
    QCOMPARE(steps.seen,
             (QStringList{u"file: Сохранить всё содержимое журнала"_s,
                          u"box: Этот файл уже существует:\n«%1»\nЗаменить его?"_s.arg(native(log)),
                          u"file: Сохранить всё содержимое журнала"_s}));
    QCOMPARE(offered, u"first.mes"_s);
    QCOMPARE(readFile(log), QByteArray("old log\r\n"));
    QVERIFY(!QFile::exists(dir.filePath(u"first.doc"_s)));
    QVERIFY(!w.form.logSaved());
}

// The grids ask their models for headers while the window's children are hidden on the way
// out; the tables must still be there then (a freed million-row table crashed the program).
void TestApp::shownWindowWithManyEventsGoesAwayCleanly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"many.mes"_s);
    constexpr int Events = 50000;
    QByteArray bytes = QByteArray::number(Events) + "\r\n";
    const QByteArray line = Cp1251::encode(u"05.03.07*09:05:00*Тревога *объект*Тревога ШС:*пульт*");
    for (int i = 0; i < Events; ++i)
        bytes += line + "\r\n";
    QVERIFY(writeFile(path, bytes));

    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    prompts.files << path;
    auto form = std::make_unique<MainWindow>(prompts);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    childNamed<QPushButton>(*form, "LoadButton")->click();
    QCOMPARE(form->events().rowCount(), Events + 1);
    form.reset();
}

void TestApp::screenshots()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    AboutBox about(childNamed<QLabel>(*form.centralWidget(), "Label1")->text(), &form);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QVERIFY(about.grab().save(screenshotPath(u"about.png"_s)));
    form.showHelpTopic(1);
    QVERIFY(QTest::qWaitForWindowExposed(form.helpWindow()));
    QVERIFY(form.helpWindow()->grab().save(screenshotPath(u"help.png"_s)));
}

void TestApp::captionsAreExact_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("message") << u"message"_s << u"Sobytex-LK"_s;
    QTest::newRow("error") << u"error"_s << u"Sobytex-LK"_s;
    QTest::newRow("question") << u"question"_s << u"Attention"_s;
}

void TestApp::captionsAreExact()
{
    QFETCH(QString, box);
    QFETCH(QString, caption);

    // The platform appends an application display name to every caption that does not end with
    // it, so the program sets none: the display name is then the application name, whatever it
    // is.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(u"renamed"_s);
    const QString display = QGuiApplication::applicationDisplayName();
    QCoreApplication::setApplicationName(name);
    QCOMPARE(display, u"renamed"_s);

    ScriptedPrompts scripted{ScriptedPrompts::Decline};
    MainWindow form(scripted);
    QTemporaryDir settingsDir;
    ArchiveSettingsDialog settings(&form, form.settingsState(), scripted, settingsDir.path());
    AboutBox about(childNamed<QLabel>(*form.centralWidget(), "Label1")->text(), &form);
    QCOMPARE(form.windowTitle(),
             u"Программа \"Журнал событий\" для Ровен-470-ЛК (для версии ПО прибора 5_3 и выше)"_s);
    QCOMPARE(settings.windowTitle(), u"Общие настройки"_s);
    QCOMPARE(about.windowTitle(), u"О программе"_s);

    // The boxes as the window shows them.
    WidgetPrompts prompts(&form);
    QString seenCaption;
    QString seenText;
    QTimer::singleShot(0, [&] {
        if (auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seenCaption = shown->windowTitle();
            seenText = shown->text();
            shown->done(QMessageBox::No);
        }
    });
    const QString text = u"Текст"_s;
    if (box == u"message"_s)
        prompts.message(text);
    else if (box == u"error"_s)
        prompts.error(text);
    else
        QVERIFY(!prompts.question(text));
    QCOMPARE(seenText, text);
    QCOMPARE(seenCaption, caption);
}

void TestApp::fileDialogsStartWhereTheLastChoiceWas()
{
    QTemporaryDir start;
    QTemporaryDir d;
    QTemporaryDir e;
    const QString home = QDir::currentPath();
    QDir::setCurrent(start.path());
    const auto restore = qScopeGuard([&] { QDir::setCurrent(home); });
    const QString b = d.filePath(u"B.mes"_s);
    QFile(b).open(QIODevice::WriteOnly);

    const FileDialogSpec open{u"Открыть файл с событиями"_s, LogFileFilter(), u"cfg"_s, QString()};
    const FileDialogSpec saveAll{u"Сохранить всё содержимое журнала"_s, LogFileFilter(), u"mes"_s,
                                 u"report-LK_5-March"_s};
    const FileDialogSpec sync{u"Указать файл с событиями"_s, LogFileFilter(), u"mes"_s, QString()};
    WidgetPrompts firstRun(nullptr);
    WidgetPrompts *prompts = &firstRun;
    QString folder; // where the dialog started
    QString name;   // the name it offered
    // Runs one file dialog: notes where it starts and what it offers, then chooses a file (the
    // offered one when choice is "=") or cancels (choice empty).
    auto run = [&](const FileDialogSpec &spec, bool save, const QString &choice) {
        folder.clear();
        name.clear();
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            folder = dialog->directory().absolutePath();
            if (auto *edit = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s))
                name = edit->text();
            if (choice.isEmpty()) {
                dialog->reject();
                return;
            }
            if (choice != u"="_s)
                typeFileName(dialog, choice);
            static_cast<QDialog *>(dialog)->accept(); // the dialog's own checks run
        });
        return save ? prompts->saveFile(spec) : prompts->openFile(spec);
    };

    // The first dialog starts in the start-up folder; the choice moves the working directory.
    QCOMPARE(run(open, false, b), std::optional<QString>(b));
    QCOMPARE(folder, QDir(start.path()).absolutePath());
    QCOMPARE(QDir::currentPath(), QDir(d.path()).absolutePath());

    // Open again offers the same file, in its folder: accepting it opens that file.
    QCOMPARE(run(open, false, u"="_s), std::optional<QString>(b));
    QCOMPARE(folder, QDir(d.path()).absolutePath());
    QCOMPARE(name, u"B.mes"_s);

    // Save all proposes its name in the same folder; a file chosen elsewhere moves every dialog.
    const QString x = e.filePath(u"x.mes"_s);
    QCOMPARE(run(saveAll, true, x), std::optional<QString>(x));
    QCOMPARE(folder, QDir(d.path()).absolutePath());
    QCOMPARE(name, u"report-LK_5-March"_s);
    QCOMPARE(QDir::currentPath(), QDir(e.path()).absolutePath());

    // Synchronisation proposes no name; cancelling moves nothing.
    QCOMPARE(run(sync, true, QString()), std::nullopt);
    QCOMPARE(folder, QDir(e.path()).absolutePath());
    QCOMPARE(name, QString());
    QCOMPARE(QDir::currentPath(), QDir(e.path()).absolutePath());

    // Open starts there too, offering its last name only where that file is.
    QCOMPARE(run(open, false, QString()), std::nullopt);
    QCOMPARE(folder, QDir(e.path()).absolutePath());
    QCOMPARE(name, QString());
    QFile(e.filePath(u"B.mes"_s)).open(QIODevice::WriteOnly);
    QCOMPARE(run(open, false, u"="_s), std::optional<QString>(e.filePath(u"B.mes"_s)));
    QCOMPARE(name, u"B.mes"_s);

    // The next run's first dialog starts where this run's last choice was, while that folder is
    // there; the working directory stays where the program was started.
    QDir::setCurrent(start.path());
    WidgetPrompts nextRun(nullptr);
    prompts = &nextRun;
    QCOMPARE(run(sync, true, QString()), std::nullopt);
    QCOMPARE(folder, QDir(e.path()).absolutePath());
    QCOMPARE(QDir::currentPath(), QDir(start.path()).absolutePath());
}

void TestApp::keyboardShortcuts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("open") << u"Open"_s << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("save all") << u"Save"_s << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("print") << u"PrintTable"_s << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("find") << u"Find"_s << QKeySequence(Qt::CTRL | Qt::Key_F);
    QTest::newRow("help") << u"N7"_s << QKeySequence(Qt::Key_F1);
    QTest::newRow("read the log") << u"ReadShortcut"_s << QKeySequence(Qt::Key_F5);
}

// Each shortcut belongs to its action and, pressed in the window, does what the action does.
void TestApp::keyboardShortcuts()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, keys);
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    auto *item = form.findChild<QAction *>(action);
    QVERIFY(item);
    QCOMPARE(item->shortcut(), keys);
    QSignalSpy triggered(item, &QAction::triggered);
    int portsAsked = 0;
    form.setPortFactory([&portsAsked](const PortEntry &, int) -> std::unique_ptr<BytePort> {
        ++portsAsked;
        throw ActionError(u"Порт не создан."_s);
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (action == u"Open"_s || action == u"Save"_s || action == u"PrintTable"_s)
        childNamed<QTableView>(form, "StringGrid1")
            ->setFocus(); // from the table, where a user reads the log
    QTest::keySequence(&form, keys);
    QCOMPARE(triggered.count(), 1);
    if (action == u"ReadShortcut"_s) {
        // F5 reads the log as the button does: the port is opened, and its failure is shown.
        QCOMPARE(portsAsked, 1);
        QCOMPARE(prompts.errors, QStringList{u"Порт не создан."_s});
    }
    if (HelpWindow *help = form.helpWindow())
        help->close();
}

void TestApp::keyboardStartsAtThePortAndTabLeavesTheTable()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // A download starts with the port, so the keyboard does too; the arrows choose one.
    QCOMPARE(QApplication::focusWidget(), childNamed<PortComboBox>(form, "PortNumber"));
    QTest::keyClick(childNamed<PortComboBox>(form, "PortNumber"), Qt::Key_Home);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(childNamed<PortComboBox>(form, "PortNumber"), Qt::Key_Down);
    QCOMPARE(childNamed<PortComboBox>(form, "PortNumber")->currentText(), u"com 7"_s);

    // Tab leaves the table for the next control instead of walking its cells.
    childNamed<QTableView>(form, "StringGrid1")->setFocus();
    const QModelIndex before = childNamed<QTableView>(form, "StringGrid1")->currentIndex();
    QTest::keyClick(childNamed<QTableView>(form, "StringGrid1"), Qt::Key_Tab);
    QVERIFY(!childNamed<QTableView>(form, "StringGrid1")->hasFocus());
    QCOMPARE(childNamed<QTableView>(form, "StringGrid1")->currentIndex(), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(childNamed<QTableView>(form, "StringGrid1")->hasFocus());
}

// What the user left is there at the next start: the window's place and size, maximised or not,
// the port and the speed; a place that is off every screen now is not used.
void TestApp::nextRunRemembersPlacePortAndSpeed()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect left;
    {
        MainWindow form(prompts);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(screen.contains(form.frameGeometry()));
        form.setGeometry(QRect(screen.topLeft() + QPoint(40, 50), form.size() + QSize(120, 90)));
        left = form.geometry();
        auto *ports = childNamed<PortComboBox>(form, "PortNumber");
        ports->setCurrentIndex(ports->count() - 1);
        childNamed<QComboBox>(form, "Speed")->setCurrentIndex(1);
        QVERIFY(form.close());
    }
    {
        MainWindow form(prompts);
        QCOMPARE(form.geometry(), left);
        const PortComboBox *ports = childNamed<PortComboBox>(form, "PortNumber");
        QCOMPARE(ports->currentIndex(), ports->count() - 1);
        QCOMPARE(childNamed<QComboBox>(form, "Speed")->currentIndex(), 1);
        form.show();
        form.showMaximized();
        QTRY_VERIFY(form.isMaximized());
        QVERIFY(form.close());
    }
    {
        MainWindow form(prompts);
        form.show();
        QTRY_VERIFY(form.isMaximized());
        form.showNormal();
        QTRY_COMPARE(form.geometry(), left); // the place under the maximised window
        form.move(screen.right() + 2000, screen.bottom() + 2000);
        QVERIFY(form.close());
    }
    MainWindow form(prompts);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!form.isMaximized());
    QVERIFY2(screen.contains(form.frameGeometry()), "a place off the screen was used");
}

void TestApp::escapeAndF1WhereverTheFocusIs()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Esc closes the find bar from the table as from the bar itself.
    QTest::keySequence(&form, QKeySequence(Qt::CTRL | Qt::Key_F));
    auto *bar = childNamed<QWidget>(form, "TabSheet1")->findChild<FindBar *>();
    QVERIFY(bar && bar->isVisible());
    childNamed<QTableView>(form, "StringGrid1")->setFocus();
    QTest::keyClick(childNamed<QTableView>(form, "StringGrid1"), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());

    // F1 opens the help window; Esc there closes it.
    QTest::keyClick(childNamed<QTableView>(form, "StringGrid1"), Qt::Key_F1);
    HelpWindow *help = form.helpWindow();
    QVERIFY(help && help->isVisible());
    QApplication::setActiveWindow(help);
    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());

    // F1 in the settings dialog opens its own page.
    QTemporaryDir dir;
    ArchiveSettingsDialog settings(&form, form.settingsState(), prompts, dir.path());
    int topic = 0;
    settings.setHelpHook([&topic](int asked) { topic = asked; });
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    QApplication::setActiveWindow(&settings);
    QTest::keyClick(&settings, Qt::Key_F1);
    QCOMPARE(topic, 10);
}

// The walk of a user without a mouse, from the choice of the port to the exit, by keys alone.
void TestApp::keyboardOnlyWalk()
{
    ScriptedPrompts prompts{ScriptedPrompts::Complain};
    QTemporaryDir dir;
    MainWindow form(prompts, QDate(2007, 3, 15));
    auto *settings = new ArchiveSettingsDialog(&form, form.settingsState(), prompts, dir.path());
    form.setSettingsDialog(settings);
    settings->setHelpHook([&form, settings](int topic) { form.showHelpTopic(topic, settings); });
    form.setReceptionPause(1);
    PortEntry::Kind used = PortEntry::Kind::Numbered;
    form.setPortFactory([&used](const PortEntry &entry, int) -> std::unique_ptr<BytePort> {
        used = entry.kind;
        return std::make_unique<SimulatedPanelPort>(
            DemoLog::make(DemoLog::DefaultSeed, 60, QDateTime(QDate(2007, 3, 14), QTime(18, 0))),
            PanelSimulator::Options(), 5);
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget *window = &form;

    // The simulated panel, last in the port list; F5 reads the log.
    QCOMPARE(QApplication::focusWidget(), childNamed<PortComboBox>(form, "PortNumber"));
    press(Qt::Key_End, {}, {}, window);
    QCOMPARE(childNamed<PortComboBox>(form, "PortNumber")->currentText(), SimulatedPanelText());
    press(Qt::Key_F5, {}, {}, window);
    QTRY_VERIFY_WITH_TIMEOUT(!form.receptionRunning(), 20000);
    QCOMPARE(used, PortEntry::Kind::Simulated);
    QCOMPARE(form.events().rowCount(), 60 + 1);
    QCOMPARE(prompts.messages.size(), 1);

    // Ctrl+S saves all under the name the dialog is given.
    const QString log = dir.filePath(u"walk.mes"_s);
    prompts.files = {log};
    press(Qt::Key_S, Qt::ControlModifier, {}, window);
    QVERIFY(QFile::exists(log));
    QVERIFY(form.logSaved());

    // Ctrl+Tab to the filter tab, Tab to a criterion, Space ticks it, Tab and Space run it: the
    // report tab opens with the result.
    childNamed<QTableView>(form, "StringGrid1")->setFocus();
    press(Qt::Key_Tab, Qt::ControlModifier, {}, window);
    QCOMPARE(childNamed<QTabWidget>(form, "PageControl1")->currentWidget(),
             childNamed<QWidget>(form, "TabSheet2"));
    QVERIFY(tabTo(childNamed<QCheckBox>(form, "ByEvent"), window));
    press(Qt::Key_Space, {}, {}, window);
    QVERIFY(childNamed<QCheckBox>(form, "ByEvent")->isChecked());
    QVERIFY(tabTo(childNamed<QPushButton>(form, "RunSearch"), window));
    press(Qt::Key_Space, {}, {}, window);
    QCOMPARE(childNamed<QTabWidget>(form, "PageControl1")->currentWidget(),
             childNamed<QWidget>(form, "TabSheet3"));
    QVERIFY(form.report().rowCount() > 1);
    // Back to the events and to the report again.
    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, {}, window);
    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, {}, window);
    QCOMPARE(childNamed<QTabWidget>(form, "PageControl1")->currentWidget(),
             childNamed<QWidget>(form, "TabSheet1"));
    press(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, {}, window);
    QCOMPARE(childNamed<QTabWidget>(form, "PageControl1")->currentWidget(),
             childNamed<QWidget>(form, "TabSheet3"));

    // Сервис / Статистика over the report; F1 there opens its page, Esc closes both.
    menuItem(u'С', u'т', window);
    StatsWindow *stats = form.statsWindow();
    QVERIFY(stats);
    QVERIFY(QTest::qWaitForWindowActive(stats));
    QCOMPARE(stats->stats().events, form.report().rowCount() - 1);
    press(Qt::Key_F1, {}, {}, stats);
    HelpWindow *help = form.helpWindow();
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(help->currentPage(), HelpWindow::topicUrl(HelpWindow::StatsTopic));
    QApplication::setActiveWindow(help); // as the window manager does on its activation
    press(Qt::Key_Escape, {}, {}, help);
    QTRY_VERIFY(!help->isVisible());
    QApplication::setActiveWindow(stats); // where the window manager puts the focus back
    QPointer<StatsWindow> open = stats;
    press(Qt::Key_Escape, {}, {}, stats);
    QTRY_VERIFY(!open);
    QApplication::setActiveWindow(&form);

    // Ctrl+F finds in the report, F3 goes on, Esc closes the bar.
    press(Qt::Key_F, Qt::ControlModifier, {}, window);
    auto *bar = childNamed<QWidget>(form, "TabSheet3")->findChild<FindBar *>();
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), childNamed<QLineEdit>(*bar, "FindText"));
    for (const QChar c : u"112"_s)
        press(Qt::Key_0 + c.digitValue(), {}, QString(c), window);
    QTRY_VERIFY(!bar->searching() && bar->matchCount() > 0);
    press(Qt::Key_F3, {}, {}, window);
    press(Qt::Key_Escape, {}, {}, window);
    QVERIFY(!bar->isVisible());

    // Сервис / Настройки: F1 opens the settings' page, Esc closes it and then the dialog.
    bool settingsWalked = false;
    press(u'С', Qt::AltModifier, u"с"_s, window);
    QTRY_VERIFY(QApplication::activePopupWidget());
    // The dialog is modal: the keys come while it runs.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget() == settings);
        QApplication::setActiveWindow(settings);
        press(Qt::Key_F1, {}, {}, settings);
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->currentPage(), HelpWindow::topicUrl(10));
        QApplication::setActiveWindow(help); // as the window manager does on its activation
        press(Qt::Key_Escape, {}, {}, help);
        QTRY_VERIFY(!help->isVisible());
        QApplication::setActiveWindow(settings);
        press(Qt::Key_Escape, {}, {}, settings);
        settingsWalked = true;
    });
    press(u'Н', {}, u"н"_s, window);
    QVERIFY(settingsWalked);
    QTRY_VERIFY(!settings->isVisible());
    QApplication::setActiveWindow(&form);

    // F1 opens the help's contents; Esc closes it.
    press(Qt::Key_F1, {}, {}, window);
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(help->currentPage(), HelpWindow::topicUrl(1));
    QApplication::setActiveWindow(help); // as the window manager does on its activation
    press(Qt::Key_Escape, {}, {}, help);
    QTRY_VERIFY(!help->isVisible());
    QApplication::setActiveWindow(&form);

    // Файл / Выход: saved, so no question; the window closes.
    menuItem(u'Ф', u'ы', window);
    QTRY_VERIFY(!form.isVisible());
    QVERIFY2(prompts.unexpected.isEmpty(), qPrintable(prompts.unexpected.join(u"; "_s)));
    QCOMPARE(prompts.errors, QStringList());
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
