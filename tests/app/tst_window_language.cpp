// The window's own texts in either language: every text of the main window (menus, tabs, buttons,
// labels, tooltips, lists, the find bars), the settings dialog, the network port dialog and the
// event list has no Cyrillic in English (file names aside) and the way back gives exactly the
// Russian texts of before; a switch keeps what the user chose; texts composed later (the source
// field, the find bar's count, messages and questions) come in the language of the moment; Qt's
// own dialogs follow. Pictures of the English window go to screenshots/en/.
#include "support/FindWidget.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "app/About.h"
#include "app/EventListDialog.h"
#include "app/FindBar.h"
#include "app/Main.h"
#include "app/MainNetwork.h"
#include "app/NetworkPortDialog.h"
#include "app/WidgetPrompts.h"
#include "archive/Settings.h"
#include "common/UiLanguage.h"
#include "files/SaveDialog.h"
#include "link/PortNames.h"
#include "sim/DemoLog.h"
#include "sim/SimulatedPanelPort.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool hasCyrillic(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x052F; });
}

// Every text a person reads in a window and its children, hidden ones included: titles,
// captions, tooltips, status tips, placeholders, list entries, tab names, menus and their
// items; each led by the object it belongs to.
QStringList shownTexts(const QWidget &window)
{
    QStringList texts;
    const auto add = [&texts](const QObject *owner, const char *what, const QString &text) {
        if (!text.isEmpty())
            texts << u"%1 %2 %3: %4"_s.arg(QString::fromLatin1(owner->metaObject()->className()),
                                           owner->objectName(), QString::fromLatin1(what), text);
    };
    QList<const QWidget *> widgets{&window};
    for (const QWidget *child : window.findChildren<QWidget *>())
        widgets << child;
    for (const QWidget *w : widgets) {
        if (w->isWindow())
            add(w, "title", w->windowTitle());
        add(w, "tooltip", w->toolTip());
        add(w, "status tip", w->statusTip());
        if (const auto *label = qobject_cast<const QLabel *>(w))
            add(w, "text", label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            add(w, "text", button->text());
        if (const auto *group = qobject_cast<const QGroupBox *>(w))
            add(w, "title", group->title());
        if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
            add(w, "placeholder", edit->placeholderText());
            if (!edit->isEnabled() || edit->isReadOnly())
                add(w, "text", edit->text());
        }
        if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                add(w, "item", combo->itemText(i));
        }
        if (const auto *tabs = qobject_cast<const QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(w, "tab", tabs->tabText(i));
        }
        if (const auto *menu = qobject_cast<const QMenu *>(w))
            add(w, "title", menu->title());
        for (const QAction *action : w->actions()) {
            add(action, "text", action->text());
            add(action, "status tip", action->statusTip());
        }
    }
    return texts;
}

// The texts with Cyrillic letters in them, less the names of folders and files, which are the
// same in every language.
QStringList cyrillicTexts(const QStringList &texts)
{
    const QString traceFolder = QDir::toNativeSeparators(WireTraceFolder());
    QStringList found;
    for (const QString &text : texts) {
        if (hasCyrillic(QString(text).remove(traceFolder)))
            found << text;
    }
    return found;
}

// The letters after '&' of the visible items of a menu or menu bar, as Alt or the letter keys
// choose them, with those that more than one item claims.
QStringList clashingMnemonics(const QWidget &menu)
{
    QStringList seen;
    QStringList clashes;
    for (const QAction *action : menu.actions()) {
        const QString text = action->text();
        const qsizetype at = text.indexOf(u'&');
        if (!action->isVisible() || action->isSeparator() || at < 0 || at + 1 >= text.size())
            continue;
        const QString letter = text.mid(at + 1, 1).toLower();
        if (seen.contains(letter))
            clashes << text;
        seen << letter;
    }
    return clashes;
}

// Every box's check and enabled state and every list's selected entry: what a user set.
QStringList choices(const QWidget &panel)
{
    QStringList state;
    for (const QCheckBox *box : panel.findChildren<QCheckBox *>())
        state << u"%1 %2 %3"_s.arg(box->objectName()).arg(box->isChecked()).arg(box->isEnabled());
    for (const QComboBox *list : panel.findChildren<QComboBox *>())
        state << u"%1 %2 %3"_s.arg(list->objectName())
                     .arg(list->currentIndex())
                     .arg(list->isEnabled());
    return state;
}

// The window as the program starts it, with its settings dialog, the simulated panel behind
// every port and the language switched through its menu.
struct Window {
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form{prompts, QDate(2007, 3, 15)};
    QTemporaryDir settingsDir;
    ArchiveSettingsDialog *settings =
        new ArchiveSettingsDialog(&form, form.settingsState(), prompts, settingsDir.path());

    Window()
    {
        form.setSettingsDialog(settings);
        form.setReceptionPause(1);
        form.setPortFactory([](const PortEntry &, int) -> std::unique_ptr<BytePort> {
            return std::make_unique<SimulatedPanelPort>(
                DemoLog::make(DemoLog::DefaultSeed, 25,
                              QDateTime(QDate(2007, 3, 14), QTime(18, 0))),
                PanelSimulator::Options{}, 5);
        });
    }

    // Through the menu, as the user does it; the windows retranslate on the event that follows.
    void switchTo(UiLanguage language)
    {
        childNamed<QAction>(form, language == UiLanguage::English ? "EnglLang" : "RusLang")
            ->trigger();
        QCOMPARE(CurrentUiLanguage(), language);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void download()
    {
        childNamed<QPushButton>(form, "ReadButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form.receptionRunning(), 20000);
        QApplication::processEvents();
    }
};

// Types text into the settings' days field and leaves it, as Tab does.
void leaveDaysField(ArchiveSettingsDialog &settings, const QString &text)
{
    for (QLineEdit *field : settings.findChildren<QLineEdit *>()) {
        if (!field->isEnabled())
            continue; // the archive's name
        field->setText(text);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &leave);
    }
}

QString percentOfScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return QString::number(
        qRound(screen->devicePixelRatio() * screen->logicalDotsPerInch() / 96.0 * 100));
}

} // namespace

class TestWindowLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyTextSwitchesAndBack();
    void mnemonicsStayDistinct();
    void choicesSurviveASwitch();
    void composedTextsFollowTheLanguage();
    void messagesOfTheWindow();
    void aboutBoxMadeInEnglish();
    void qtDialogsFollow();
    void programsPromptsInEnglish();
    void screenshots();
};

void TestWindowLanguage::init()
{
    UseUiLanguage(UiLanguage::Russian);
}

void TestWindowLanguage::cleanup()
{
    UseUiLanguage(UiLanguage::Russian);
}

void TestWindowLanguage::everyTextSwitchesAndBack()
{
    Window w;
    EventTable rows;
    auto *list = new EventListDialog(rows, u"title"_s, &w.form);
    const auto texts = [&] {
        return shownTexts(w.form) + shownTexts(*w.settings) + shownTexts(*list) +
               shownTexts(NetworkPortDialog(&w.form));
    };
    const QStringList russian = texts();
    QVERIFY(russian.size() > 200);
    QVERIFY(!cyrillicTexts(russian).isEmpty());

    w.switchTo(UiLanguage::English);
    const QStringList english = texts();
    QVERIFY2(cyrillicTexts(english).isEmpty(), qPrintable(cyrillicTexts(english).join(u'\n')));
    QCOMPARE(english.size(), russian.size());
    // Translated, not only emptied of Cyrillic: a few of the glossary's terms where they show.
    for (const QString &expected :
         {u"MainWindow MainForm title: \"Event Log\" program for Roven-470-LK (for panel "
          "firmware 5_3 and later)"_s,
          u"QPushButton ReadButton text: Read log"_s, u"QMenu N2 title: &File"_s,
          u"QTabWidget PageControl1 tab:  Log contents "_s,
          u"PortComboBox PortNumber item: Simulated panel (demo)"_s,
          u"QComboBox Speed item: 4800 baud"_s, u"QToolButton FindNext text: Next"_s,
          u"QCheckBox BySystem text: \"system\" events"_s,
          u"ArchiveSettingsDialog  title: General settings"_s})
        QVERIFY2(english.contains(expected), qPrintable(expected));

    w.switchTo(UiLanguage::Russian);
    QCOMPARE(texts(), russian);
}

void TestWindowLanguage::mnemonicsStayDistinct()
{
    Window w;
    for (const UiLanguage language : {UiLanguage::Russian, UiLanguage::English}) {
        w.switchTo(language);
        QList<const QWidget *> menus{childNamed<QMenuBar>(w.form, "MainMenu1")};
        for (const QMenu *menu : w.form.findChildren<QMenu *>())
            menus << menu;
        for (const QWidget *menu : menus)
            QVERIFY2(
                clashingMnemonics(*menu).isEmpty(),
                qPrintable(menu->objectName() + u": "_s + clashingMnemonics(*menu).join(u", "_s)));
    }
}

void TestWindowLanguage::choicesSurviveASwitch()
{
    Window w;
    const QWidget *panel = childNamed<QWidget>(w.form, "Panel1");
    for (const char *name :
         {"BySystem", "Rpu", "ByObject", "zone", "ByDate", "ByEvent", "ByConfirm", "Rpu3", "Fire"})
        childNamed<QCheckBox>(*panel, name)->click();
    childNamed<QCheckBox>(*panel, "Object")->click(); // unchecked again: its lists disabled
    const std::pair<const char *, int> picked[] = {{"zone1", 5},    {"DateFrom", 3}, {"YearTo", 2},
                                                   {"Object2", 40}, {"kod1", 7},     {"Speed", 1}};
    for (const auto &[name, index] : picked)
        childNamed<QComboBox>(w.form, name)->setCurrentIndex(index);
    auto *ports = childNamed<QComboBox>(w.form, "PortNumber");
    ports->setCurrentIndex(ports->count() - 1); // the simulated panel
    const QStringList chosen = choices(w.form);
    QVERIFY(chosen.contains(u"Fire 1 1"_s) && chosen.contains(u"Object1 0 0"_s));

    for (const UiLanguage language : {UiLanguage::English, UiLanguage::Russian}) {
        w.switchTo(language);
        QCOMPARE(choices(w.form), chosen);
        QVERIFY(w.form.portEntries().value(ports->currentIndex()).kind ==
                PortEntry::Kind::Simulated);
        QCOMPARE(ports->currentText(), language == UiLanguage::English
                                           ? u"Simulated panel (demo)"_s
                                           : u"Имитатор прибора (демонстрация)"_s);
    }

    // The next start, in the other language, finds the port chosen in this one.
    w.switchTo(UiLanguage::English);
    QVERIFY(w.form.close());
    UseUiLanguage(UiLanguage::Russian);
    Window next;
    const auto *nextPorts = childNamed<QComboBox>(next.form, "PortNumber");
    QCOMPARE(nextPorts->currentText(), u"Имитатор прибора (демонстрация)"_s);
    QCOMPARE(childNamed<QComboBox>(next.form, "Speed")->currentIndex(), 1);
}

void TestWindowLanguage::composedTextsFollowTheLanguage()
{
    QTemporaryDir dir;
    Window w;
    // The source field names the log file in either language; its words follow the switch.
    const QString log = dir.filePath(u"объект.mes"_s);
    QVERIFY(writeFile(log, logFileBytes({"01.02.07*10:00:00*Тревога *объект 1*Тревога ШС:3*пульт*",
                                         "02.02.07*11:00:00*Снят *объект 1* *РПД5*",
                                         "03.02.07*12:00:00*Взят *объект 1* *РПД5*"})));
    w.prompts.files = {log};
    childNamed<QPushButton>(w.form, "LoadButton")->click();
    const QString russianSource = u"объект.mes · 3 события · 01.02.07 – 03.02.07"_s;
    QCOMPARE(w.form.sourceText(), russianSource);
    const QString status = w.form.statusText();
    QVERIFY(!status.isEmpty());

    // The find bar's count is composed again (dates read the same in both languages).
    auto *findBar = childNamed<FindBar>(*childNamed<QWidget>(w.form, "TabSheet1"), "FindBar");
    findBar->open();
    childNamed<QLineEdit>(*findBar, "FindText")->setText(u"02.07"_s);
    QTRY_VERIFY(!findBar->searching());
    QCOMPARE(findBar->countText(), u"1 из 3"_s);

    w.switchTo(UiLanguage::English);
    QCOMPARE(w.form.sourceText(), u"объект.mes · 3 events · 01.02.07 – 03.02.07"_s);
    QTRY_VERIFY(!findBar->searching());
    QCOMPARE(findBar->countText(), u"1 of 3"_s);
    // What the last action said stays as it was said; the next one speaks English.
    QCOMPARE(w.form.statusText(), status);

    w.download();
    QVERIFY2(w.form.sourceText().startsWith(u"Panel, downloaded "_s) &&
                 w.form.sourceText().contains(u" · 25 events · "_s),
             qPrintable(w.form.sourceText()));
    // One event: English has its singular.
    QVERIFY(
        writeFile(log, logFileBytes({"01.02.07*10:00:00*Тревога *объект 1*Тревога ШС:3*пульт*"})));
    w.prompts.files = {log};
    childNamed<QPushButton>(w.form, "LoadButton")->click();
    QCOMPARE(w.form.sourceText(), u"объект.mes · 1 event · 01.02.07 – 01.02.07"_s);

    QTRY_VERIFY(!findBar->searching());
    QCOMPARE(findBar->countText(), u"1 of 1"_s);
    childNamed<QLineEdit>(*findBar, "FindText")->setText(u"03.02"_s);
    QTRY_VERIFY(!findBar->searching());
    QCOMPARE(findBar->countText(), u"not found"_s);

    w.switchTo(UiLanguage::Russian);
    QCOMPARE(w.form.sourceText(), u"объект.mes · 1 событие · 01.02.07 – 01.02.07"_s);
    QTRY_VERIFY(!findBar->searching());
    QCOMPARE(findBar->countText(), u"не найдено"_s);
}

// Messages and questions worded by the window and its dialogs: in English without Cyrillic (file
// names aside), in Russian exactly as they have always been.
void TestWindowLanguage::messagesOfTheWindow()
{
    QTemporaryDir dir;
    const QString there = dir.filePath(u"журнал.mes"_s);
    QVERIFY(writeFile(there, "x"));
    const struct {
        const char *name;
        std::function<QString(Window &)> shown;
        QString russian;
    } cases[] = {
        {"days above 366",
         [](Window &w) {
             leaveDaysField(*w.settings, u"400"_s);
             return w.prompts.messages.value(0);
         },
         u"Количество дней не должно превышать 366!"_s},
        {"days below 1",
         [](Window &w) {
             leaveDaysField(*w.settings, u"0"_s);
             return w.prompts.messages.value(0);
         },
         u"Количество дней не должно быть меньше 1!"_s},
        {"days not a number",
         [](Window &w) {
             leaveDaysField(*w.settings, u"abc"_s);
             return w.prompts.errors.value(0);
         },
         u"«abc» не является целым числом. Введите количество дней от 1 до 366."_s},
        {"file to replace", [&there](Window &) { return ReplaceQuestion({there}); },
         u"Этот файл уже существует:\n«%1»\nЗаменить его?"_s.arg(native(there))},
        {"files to replace",
         [&there](Window &) {
             return ReplaceQuestion({there, there});
         },
         u"Эти файлы уже существуют:\n«%1»\n«%1»\nЗаменить их?"_s.arg(native(there))},
        {"network address",
         [](Window &w) {
             NetworkPortDialog dialog(&w.form);
             childNamed<QLineEdit>(dialog, "NetworkHost")->setText(u"a b"_s);
             return childNamed<QLabel>(dialog, "NetworkProblem")->text();
         },
         u"Адрес: цифры и точки (192.168.1.20), имя узла из латинских букв, цифр, точек и "
         u"дефисов или адрес IPv6."_s},
        {"unsaved events at closing",
         [](Window &w) {
             w.download();
             w.prompts.choices = {UserPrompts::Answer::Cancel};
             w.form.close();
             return w.prompts.questions.value(0);
         },
         u"На вкладке 'Содержимое журнала' есть несохраненные события. Продолжить процедуру "
         u"выхода из программы с записью их на диск? "_s},
        {"stopped download",
         [](Window &w) {
             auto *stop = childNamed<QPushButton>(w.form, "CancelButton");
             childNamed<QPushButton>(w.form, "ReadButton")->click();
             if (!QTest::qWaitFor([stop] { return stop->isEnabled(); }, 20000))
                 return u"not started"_s;
             stop->click();
             w.form.waitForReceptionEnd();
             return w.form.statusText();
         },
         u"Передача журнала прервана"_s},
    };
    for (const auto &c : cases) {
        for (const UiLanguage language : {UiLanguage::English, UiLanguage::Russian}) {
            Window w;
            w.switchTo(language);
            QString text = c.shown(w);
            text.remove(native(there));
            if (language == UiLanguage::English)
                QVERIFY2(!text.isEmpty() && !hasCyrillic(text),
                         qPrintable(QString::fromLatin1(c.name) + u": "_s + text));
            else
                QCOMPARE(text, QString(c.russian).remove(native(there)));
        }
    }
}

// A program started in English makes its about box then: the box still follows a switch back.
void TestWindowLanguage::aboutBoxMadeInEnglish()
{
    Window w;
    w.switchTo(UiLanguage::English);
    AboutBox about(w.form.versionText());
    const auto *version = childNamed<QLabel>(about, "VersionLabel");
    QCOMPARE(version->text(), u"version 1_0"_s);
    QCOMPARE(childNamed<QLabel>(*w.form.centralWidget(), "Label1")->text(), u"version 1_0"_s);
    w.switchTo(UiLanguage::Russian);
    QCOMPARE(version->text(), u"версия 1_0"_s);
    QCOMPARE(childNamed<QLabel>(*w.form.centralWidget(), "Label1")->text(), u"версия 1_0"_s);
}

// Qt's own dialogs and buttons speak the interface's language: its English source texts, or its
// Russian catalog where the system has one.
void TestWindowLanguage::qtDialogsFollow()
{
    const auto dialogTexts = [] {
        QFileDialog files(nullptr, u"title"_s);
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        QPrintDialog print(&printer);
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return shownTexts(files) + shownTexts(preview) + shownTexts(print) + shownTexts(box);
    };
    UseUiLanguage(UiLanguage::English);
    const QStringList english = dialogTexts();
    QVERIFY2(cyrillicTexts(english).isEmpty(), qPrintable(cyrillicTexts(english).join(u'\n')));
    QVERIFY(english.contains(u"QPushButton  text: &Yes"_s));
    UseUiLanguage(UiLanguage::Russian);
    const QStringList russian = dialogTexts();
    if (!russian.contains(u"QPushButton  text: &Да"_s))
        QSKIP("Qt's Russian catalog is not installed here");
    QVERIFY(russian.contains(u"QPushButton  text: Отмена"_s));
    QVERIFY(cyrillicTexts(russian).size() > 10);
}

// The program's own boxes and file dialogs, as the window shows them: Qt's buttons and labels in
// English too.
void TestWindowLanguage::programsPromptsInEnglish()
{
    UseUiLanguage(UiLanguage::English);
    WidgetPrompts prompts(nullptr);
    QStringList seen;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&seen] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        seen += shownTexts(*modal);
        modal->reject();
    });
    answer.start(10);
    QCOMPARE(prompts.questionOrCancel(u"Save?"_s), UserPrompts::Answer::Cancel);
    seen.sort();
    QCOMPARE(seen, (QStringList{u"QLabel qt_msgbox_label text: Save?"_s,
                                u"QMessageBox  title: Attention"_s, u"QPushButton  text: &No"_s,
                                u"QPushButton  text: &Yes"_s, u"QPushButton  text: Cancel"_s}));
    seen.clear();
    QCOMPARE(prompts.saveFile({u"Save all"_s, u"Log files (*.mes)|*.mes|All files|*.*"_s, u"mes"_s,
                               u"log.mes"_s}),
             std::nullopt);
    QVERIFY(seen.contains(u"QFileDialog QFileDialog title: Save all"_s));
    QVERIFY2(cyrillicTexts(seen).isEmpty(), qPrintable(cyrillicTexts(seen).join(u'\n')));
}

// The English window, its tabs and dialogs as pictures to look at, at the text size of the run.
void TestWindowLanguage::screenshots()
{
    Window w;
    w.switchTo(UiLanguage::English);
    w.download();
    QDir folder(QStringLiteral(SOBYTEX_SCREENSHOT_DIR));
    const QString sub = u"en/"_s + percentOfScreen();
    QVERIFY(folder.mkpath(sub));
    QVERIFY(folder.cd(sub));
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    auto *tabs = childNamed<QTabWidget>(w.form, "PageControl1");
    childNamed<FindBar>(*tabs->widget(0), "FindBar")->open();
    const char *const names[] = {"window-events", "window-filters"};
    for (int tab = 0; tab < 2; ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        QVERIFY(w.form.grab().save(folder.filePath(QString::fromLatin1(names[tab]) + u".png"_s)));
    }
    w.settings->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.settings));
    QVERIFY(w.settings->grab().save(folder.filePath(u"settings.png"_s)));
    w.settings->hide();
    NetworkPortDialog network(&w.form);
    network.show();
    QVERIFY(QTest::qWaitForWindowExposed(&network));
    QVERIFY(network.grab().save(folder.filePath(u"network-port.png"_s)));
}

QTEST_MAIN(TestWindowLanguage)
#include "tst_window_language.moc"
