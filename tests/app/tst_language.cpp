// The interface language: the switch of the language menu, what it translates so far (the
// language menu, the about box, the help window and its pages), the choice kept in the user's
// settings, and the command-line tool's --lang and locale.
#include "support/CliRun.h"
#include "support/FindWidget.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "app/About.h"
#include "app/Application.h"
#include "app/HelpWindow.h"
#include "app/Language.h"
#include "app/Main.h"
#include "app/WindowMemory.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Switches the interface between Russian and English inside the test process, then runs the
// command-line tool with chosen arguments and locale variables and compares what it prints. The
// window tests share two pieces of process-wide state, the language in use and the remembered
// choice, so init() resets both before each test and scope guards put Russian back when a test
// ends early. English output is judged mostly by the absence of Cyrillic letters, and Russian
// output by exact texts. The help and command-line tests take their rows from functions whose
// names end in _data.
bool hasCyrillic(const QString &text)
{
    // The range takes in the Unicode blocks Cyrillic and Cyrillic Supplement: Ё is 0x0401 and я is
    // 0x044F, both inside. An empty text gives false, so a label with no text passes as English.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x052F; });
}

// Every text a person reads in the language menu, the about box and the help window, each named
// by where it is.
QStringList shownTexts(const MainWindow &form, const AboutBox &about, const HelpWindow &help)
{
    // The prefixes are plain Latin, so hasCyrillic() on an entry judges the shown text and not the
    // label. The order of entries is fixed by the code, which lets two snapshots be compared as
    // whole lists.
    QStringList texts{u"menu: "_s + childNamed<LanguageMenu>(form, "N8")->title()};
    for (const QAction *item : childNamed<LanguageMenu>(form, "N8")->actions())
        texts << u"menu item: "_s + item->text();
    texts << u"about: "_s + about.windowTitle();
    for (const QLabel *label : about.findChildren<QLabel *>())
        texts << u"about "_s + label->objectName() + u": "_s + label->text();
    texts << u"about OK: "_s + childNamed<QPushButton>(about, "OK")->text();
    texts << u"help: "_s + help.windowTitle();
    // The tool bar is looked up by type, not by name, and used without a check: a help window
    // without one would crash the test here rather than fail it.
    for (const QAction *tool : help.findChild<QToolBar *>()->actions())
        texts << u"help tool: "_s + tool->text();
    // The page goes in as one entry however long it is, so the size of the list does not depend on
    // which page is open or how long its translation is.
    texts << u"help page: "_s + childNamed<QTextBrowser>(help, "HelpBrowser")->toPlainText();
    return texts;
}

// The command-line tool with the locale variables given (the others unset).
CliRun runCli(const QStringList &args, const QStringList &locale, const QString &folder = {})
{
    return RunCliInLocale(QStringLiteral(SOBYTEX_CLI), args, folder, locale);
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before each test function, and before each row of a data-driven one.
    void init();
    void switchesAtOnceAndBack();
    void rememberedForTheNextStart();
    void qtTextsFollow();
    void helpPagesInEnglish_data();
    void helpPagesInEnglish();
    void cliLanguage_data();
    void cliLanguage();
    void cliRefusesAnUnknownLanguage_data();
    void cliRefusesAnUnknownLanguage();
    void cliFilesSameInBothLanguages();
};

void TestLanguage::init()
{
    UseUiLanguage(UiLanguage::Russian);
    // An empty value stands for no choice made yet; rememberedForTheNextStart() relies on it for
    // its first comparison.
    WindowMemory::setLanguage(QString());
}

void TestLanguage::switchesAtOnceAndBack()
{
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    // A fixed version text, so that the expected "version 1_0" does not change with the program's
    // own version. The about box gets it from this label, so the label has to be set first.
    childNamed<QLabel>(*form.centralWidget(), "Label1")->setText(u"версия 1_0"_s);
    AboutBox about(childNamed<QLabel>(*form.centralWidget(), "Label1")->text(), &form);
    form.setAboutBox(&about);
    // Topic 10 is the settings page, as the later currentPage() checks show. This call has to come
    // before helpWindow(), whose result is tested for null just below.
    form.showHelpTopic(10);
    HelpWindow *help = form.helpWindow();
    QVERIFY(help);
    // A failed QVERIFY or QCOMPARE returns from the function at once, so the reset hangs on the
    // scope. Declared after the windows, the guard runs before they are destroyed.
    const auto backToRussian = qScopeGuard([] { UseUiLanguage(UiLanguage::Russian); });

    const QStringList russian = shownTexts(form, about, *help);
    QVERIFY(russian.contains(u"about: О программе"_s));
    QVERIFY(russian.contains(u"help tool: Содержание"_s));

    childNamed<QAction>(form, "EnglLang")->trigger();
    // QTRY_COMPARE keeps the event loop running until the title matches or time runs out, so
    // retranslation that arrives as an event is waited for. The plain comparisons after it rely on
    // this wait.
    QTRY_COMPARE(about.windowTitle(), u"About"_s);
    QCOMPARE(CurrentUiLanguage(), UiLanguage::English);
    QCOMPARE(WindowMemory::language(), u"en"_s);
    const QStringList english = shownTexts(form, about, *help);
    for (const QString &text : english)
        QVERIFY2(!hasCyrillic(text), qPrintable(text));
    // The texts themselves differ, so the count is what can be compared: an entry that vanished
    // with the switch would show here.
    QCOMPARE(english.size(), russian.size());
    QVERIFY(english.contains(u"about VersionLabel: version 1_0"_s));
    QVERIFY(english.contains(u"help tool: Contents"_s));
    // The page read goes on in English, and the way back starts there.
    QCOMPARE(help->currentPage(), QUrl(u"qrc:/help/en/settings.html"_s));
    QVERIFY(!childNamed<QTextBrowser>(*help, "HelpBrowser")->isBackwardAvailable());
    QVERIFY(help->windowTitle().endsWith(u" — Sobytex-LK Help"_s));
    QCOMPARE(HelpWindow::topicUrl(1), QUrl(u"qrc:/help/en/index.html"_s));

    QDir screenshots(QStringLiteral(SOBYTEX_SCREENSHOT_DIR));
    QVERIFY(screenshots.mkpath(u"en"_s));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The scale of the screen goes into the file name, so shots taken at different scales do not
    // overwrite each other. A ratio of 1 at 120 dpi gives 120 / 96 * 100 = 125; a ratio of 2 at 96
    // dpi gives 200.
    const QString percent = QString::number(
        qRound(screen->devicePixelRatio() * screen->logicalDotsPerInch() / 96.0 * 100));
    about.show();
    help->show();
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY(about.grab().save(screenshots.filePath(u"en/about-"_s + percent + u".png"_s)));
    QVERIFY(help->grab().save(screenshots.filePath(u"en/help-settings-"_s + percent + u".png"_s)));
    // Picked by position: a tool added after this one would be triggered instead, and the page
    // check below would fail.
    help->findChild<QToolBar *>()->actions().constLast()->trigger(); // "Contents"
    QCOMPARE(help->currentPage(), QUrl(u"qrc:/help/en/index.html"_s));
    QVERIFY(help->grab().save(screenshots.filePath(u"en/help-contents-"_s + percent + u".png"_s)));
    // Back to the settings page, because the Russian snapshot was taken there and holds the page's
    // text; from the contents page the comparison below could not match.
    childNamed<QTextBrowser>(*help, "HelpBrowser")->backward();
    about.hide();

    childNamed<QAction>(form, "RusLang")->trigger();
    QTRY_COMPARE(about.windowTitle(), u"О программе"_s);
    QCOMPARE(WindowMemory::language(), u"ru"_s);
    QCOMPARE(shownTexts(form, about, *help), russian); // exactly as before
    QCOMPARE(help->currentPage(), QUrl(u"qrc:/help/settings.html"_s));
    QVERIFY(childNamed<QAction>(form, "RusLang")->isChecked());
}

void TestLanguage::rememberedForTheNextStart()
{
    QCOMPARE(Language::remembered(), UiLanguage::Russian); // a first start
    Language::choose(UiLanguage::English);
    const auto backToRussian = qScopeGuard([] { UseUiLanguage(UiLanguage::Russian); });
    QCOMPARE(Language::remembered(), UiLanguage::English);

    // A window made in English shows its menu ticked on English, and the texts in English.
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form(prompts);
    QVERIFY(childNamed<QAction>(form, "EnglLang")->isChecked());
    QCOMPARE(childNamed<LanguageMenu>(form, "N8")->title(), u"&Language"_s);

    WindowMemory::setLanguage(u"de"_s); // a value of another version: Russian
    QCOMPARE(Language::remembered(), UiLanguage::Russian);

    // The program's start installs what was chosen last.
    WindowMemory::setLanguage(u"en"_s);
    // The stored choice says English while the interface is set to Russian, so English after
    // SetUpApplication() has to come from the settings. The test also needs UseUiLanguage() to
    // leave the stored value alone.
    UseUiLanguage(UiLanguage::Russian);
    SetUpApplication();
    QCOMPARE(CurrentUiLanguage(), UiLanguage::English);
}

void TestLanguage::qtTextsFollow()
{
    // Qt's own buttons: its Russian catalog in the Russian interface, its English source texts in
    // the English one.
    const auto yes = [] {
        // A new box for each call, so the button's text is made under the language in use at that
        // moment. Going from Russian to English and back shows that Qt's catalog is both taken out
        // and put in again.
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text();
    };
    QCOMPARE(yes(), u"&Да"_s);
    UseUiLanguage(UiLanguage::English);
    const auto backToRussian = qScopeGuard([] { UseUiLanguage(UiLanguage::Russian); });
    QCOMPARE(yes(), u"&Yes"_s);
    UseUiLanguage(UiLanguage::Russian);
    QCOMPARE(yes(), u"&Да"_s);
}

void TestLanguage::helpPagesInEnglish_data()
{
    QTest::addColumn<QString>("page");
    // The rows come from the Russian folder, so a page with no English counterpart gets a row and
    // fails there. QDir::Files keeps the "en" subfolder out of the list.
    const QStringList pages = QDir(u":/help"_s).entryList({u"*.html"_s}, QDir::Files);
    // A floor and not an exact count: a new page simply adds a row, while lost resources fail here
    // instead of quietly leaving fewer pages to test.
    if (pages.size() < 9)
        QFAIL("the help pages are missing from the resources");
    for (const QString &page : pages)
        QTest::newRow(qPrintable(page)) << page;
}

void TestLanguage::helpPagesInEnglish()
{
    QFETCH(QString, page);
    QFile file(u":/help/en/"_s + page);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page + u": no English page"_s));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains(u"<html lang=\"en\">"_s));
    // File names are the files' own, in whatever language they are written.
    static const QRegularExpression fileName(u"<span class=\"file\">[^<]*</span>"_s);
    QTextDocument text;
    // Going through QTextDocument leaves the text a reader sees; Cyrillic in tags, attributes or
    // HTML comments is not counted. The spans go first, since their class is lost in plain text.
    text.setHtml(QString(html).remove(fileName));
    const QStringList lines = text.toPlainText().split(u'\n');
    for (const QString &line : lines)
        QVERIFY2(!hasCyrillic(line), qPrintable(line));
    // Every link of the page leads to a page that is there, in English.
    static const QRegularExpression link(u"href=\"([^\"#:]+)[\"#]"_s);
    // The pattern stops at a quote or "#" and allows no colon. So "settings.html#port" yields
    // "settings.html", while "#port" alone and addresses with a scheme such as "https:" are passed
    // over.
    for (auto m = link.globalMatch(html); m.hasNext();) {
        const QString target = m.next().captured(1);
        // cleanPath() resolves the steps upwards: "../style.css" becomes ":/help/style.css".
        QVERIFY2(QFile::exists(QDir::cleanPath(u":/help/en/"_s + target)),
                 qPrintable(page + u" links to "_s + target));
    }
    // A translation of the Russian page as it is now: a change there asks for one here.
    QFile russian(u":/help/"_s + page);
    QVERIFY(russian.open(QIODevice::ReadOnly));
    const QByteArray source = russian.readAll();
    // The first 12 hex digits of the SHA-1 of the raw bytes, so even a change of spacing or line
    // endings in the Russian page counts as a change.
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(source, QCryptographicHash::Sha1).toHex())
            .left(12);
    static const QRegularExpression translationOf(
        u"<meta name=\"translation-of\" content=\"([0-9a-f]*)\">"_s);
    // A page without the meta tag captures an empty string, which cannot equal 12 digits, so it
    // fails too, and the message gives the value to write.
    QVERIFY2(translationOf.match(html).captured(1) == hash,
             qPrintable(u"help/"_s + page + u" changed since help/en/"_s + page +
                        u" was translated: bring it up to date and write "_s + hash +
                        u" in its translation-of"_s));
    // The same headings: nothing left out.
    static const QRegularExpression heading(u"<h[1-3]"_s);
    // The pattern matches opening tags of levels 1 to 3; "</h2>", "<html" and "<head" do not fit
    // it. Counts are compared, not wording or order.
    QCOMPARE(html.count(heading), QString::fromUtf8(source).count(heading));
}

void TestLanguage::cliLanguage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<bool>("english");
    const QStringList help{u"--help"_s};
    // Without the variables Windows goes by the system's language.
#ifdef Q_OS_WIN
    const bool systemEnglish = QLocale::system().language() == QLocale::English;
#else
    // Elsewhere a run with no locale variables is expected to speak Russian, as it is under the C
    // locale.
    const bool systemEnglish = false;
#endif
    QTest::newRow("no locale") << help << QStringList{} << systemEnglish;
    QTest::newRow("C") << help << QStringList{u"LC_ALL=C.UTF-8"_s} << false;
    QTest::newRow("LANG English") << help << QStringList{u"LANG=en_US.UTF-8"_s} << true;
    QTest::newRow("LANG Russian") << help << QStringList{u"LANG=ru_RU.UTF-8"_s} << false;
    QTest::newRow("LC_MESSAGES before LANG")
        << help << QStringList{u"LC_MESSAGES=en_GB.UTF-8"_s, u"LANG=ru_RU.UTF-8"_s} << true;
    QTest::newRow("LC_ALL before both")
        << help << QStringList{u"LC_ALL=ru_RU.UTF-8"_s, u"LC_MESSAGES=en_GB.UTF-8"_s} << false;
    QTest::newRow("bare en") << help << QStringList{u"LANG=en"_s} << true;
    // A neighbour of "en" sharing its first letter: the language code has to match as a whole.
    QTest::newRow("not English: eo") << help << QStringList{u"LANG=eo"_s} << false;
    QTest::newRow("--lang en over Russian") << QStringList{u"--lang"_s, u"en"_s, u"--help"_s}
                                            << QStringList{u"LANG=ru_RU.UTF-8"_s} << true;
    QTest::newRow("--lang ru over English, after the command's option")
        << QStringList{u"--help"_s, u"--lang"_s, u"ru"_s} << QStringList{u"LC_ALL=en_US.UTF-8"_s}
        << false;
}

void TestLanguage::cliLanguage()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, locale);
    QFETCH(bool, english);
    const CliRun run = runCli(args, locale);
    QCOMPARE(run.exitCode, 0);
    // Asking for help is a success, so the usage goes to standard output and the error stream
    // stays empty.
    QCOMPARE(run.err, QString());
    if (english) {
        QVERIFY(run.text().startsWith(u"Usage: sobytex-lk-cli COMMAND [OPTIONS]\n"_s));
        QVERIFY2(!hasCyrillic(run.text()), qPrintable(run.text()));
    } else {
        // The usage as it has always been, and the language option after it.
        QVERIFY(run.text().startsWith(
            u"Использование: sobytex-lk-cli КОМАНДА [ПАРАМЕТРЫ]\n\nКоманды:\n"
            "  decode    сырой журнал прибора -> файл журнала .mes и отчет\n"_s));
        QVERIFY(run.text().contains(u"4 sync: нового нет (все события таблицы уже есть в файле).\n"
                                    "\n--lang ru|en у любой команды"_s));
    }
}

void TestLanguage::cliRefusesAnUnknownLanguage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown, Russian locale")
        << QStringList{u"--lang"_s, u"de"_s, u"--help"_s} << QStringList{u"LANG=ru_RU.UTF-8"_s}
        << u"Язык «de» не поддерживается: укажите --lang ru или --lang en.\n"_s;
    // The value is case-sensitive, so "EN" is refused. With no usable --lang, the message itself
    // follows the locale, here English.
    QTest::newRow("unknown, English locale")
        << QStringList{u"show"_s, u"x.mes"_s, u"--lang"_s, u"EN"_s}
        << QStringList{u"LANG=en_US.UTF-8"_s}
        << u"Language \"EN\" is not supported: give --lang ru or --lang en.\n"_s;
    // A Russian locale said outright: without one, Windows (Wine too) asks the system's language.
    QTest::newRow("no value") << QStringList{u"show"_s, u"--lang"_s}
                              << QStringList{u"LANG=ru_RU.UTF-8"_s}
                              << u"Язык «» не поддерживается: укажите --lang ru или --lang en.\n"_s;
    // Repeating the option is refused even when both values agree, and the message comes in the
    // locale's language, not in the English that was asked for.
    QTest::newRow("twice") << QStringList{u"--lang"_s, u"en"_s, u"show"_s, u"--lang"_s, u"en"_s}
                           << QStringList{u"LANG=ru_RU.UTF-8"_s}
                           << u"Параметр «--lang» указан больше одного раза: укажите его один "
                              "раз.\n"_s;
}

void TestLanguage::cliRefusesAnUnknownLanguage()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, locale);
    QFETCH(QString, message);
    const CliRun run = runCli(args, locale);
    // A refusal exits with 2 and prints nothing but the message, so scripts can tell it from a
    // normal run.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, message);
    QCOMPARE(run.text(), QString());
}

void TestLanguage::cliFilesSameInBothLanguages()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // One download feeds all the decode runs below, so any difference between their files comes
    // from the language and not from the input.
    const CliRun download = runCli({u"download"_s, u"--port"_s, u"sim"_s, u"--raw"_s, u"raw.bin"_s,
                                    u"--out"_s, u"sim.mes"_s, u"--report"_s, u"none"_s},
                                   {}, dir.path());
    QCOMPARE(download.exitCode, 0);
    // The same files, by the same names (a report names its file), in each language in turn.
    for (const QString &report : {u"txt"_s, u"doc"_s}) {
        QList<QByteArray> written[2];
        for (const QString &language : {u"ru"_s, u"en"_s}) {
            const CliRun decode = runCli({u"--lang"_s, language, u"decode"_s, u"raw.bin"_s,
                                          u"--out"_s, u"log.mes"_s, u"--report"_s, report},
                                         {}, dir.path());
            QCOMPARE(decode.exitCode, 0);
            // The comparison serves as the index: false puts Russian in 0, true puts English in 1.
            // Both runs write to the same names, so the bytes are read before the next run
            // replaces them.
            written[language == u"en"_s] = {readFile(dir.filePath(u"log.mes"_s)),
                                            readFile(dir.filePath(u"log."_s + report))};
        }
        // Two empty results would compare equal, so both the log and the report must first have
        // real content.
        QVERIFY(written[0].at(0).size() > 1000 && written[0].at(1).size() > 1000);
        QCOMPARE(written[1], written[0]);
    }
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
