// The tables in the English interface: what the grids show, what the find bar finds, that what
// is saved stays the file it was, byte for byte, and that the window's CSV and PDF are English
// while the command line's stay Russian.
#include "support/FindWidget.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "app/Application.h"
#include "app/EventTableModel.h"
#include "app/FindBar.h"
#include "app/Main.h"
#include "common/Cp1251.h"
#include "common/UiLanguage.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Covers U+0400 to U+052F, the Cyrillic block and its supplement. Empty text counts as having
// none, so a negated check also passes on an empty cell.
bool hasCyrillic(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x052F; });
}

// A log with texts of every sort: events, numbered sources, zones, an acceptance by code, a gap's
// marker row, an older log's arming and one text the vocabulary does not know (last row).
const QList<QByteArray> &logLines()
{
    // Built once, on the first call, so the reference handed out stays valid for the whole run and
    // all tests compare against the same bytes.
    static const QList<QByteArray> lines = [] {
        QList<QByteArray> out;
        // Each line is split at "*" into date, time and the four texts of columns 3 to 6. Column
        // 0, the row number, is not in the file, so field 0 lands in column 1. Empty fields, as in
        // "пульт***", must keep their stars or the later texts move to the wrong column.
        for (const char16_t *line : {
                 u"05.03.07*09:00:00*Включение питания:*пульт***",
                 u"05.03.07*09:02:00*Тревога *объект*Тревога ШС:*пульт- - 3- - - - - *",
                 u"05.03.07*09:03:00*ОБЪЕКТ 12*:  автовзятие*РПД1  ШС:*1- - - - - - - *",
                 u"05.03.07*09:04:00*Принял по коду*5*Номер события*2*",
                 u" *!!!*ВОЗМОЖНА*ПОТЕРЯ СОБЫТИЙ*ЗА ПЕРИОД*2-3 мес.    !!!*",
                 u"06.03.07*10:01:00*Неисправность*система*Нет связи:*РПУ3*",
                 u"07.03.07*11:00:00*Взят автоматически*объект17**РПД5*",
                 u"08.03.07*12:00:00*Снят *объект Ёлка**пульт*",
             })
            out << Cp1251::encode(QStringView(line));
        return out;
    }();
    return lines;
}

// The order of the members matters: form is built with a reference to prompts, and grid is looked
// up inside form. Destruction runs the other way, so the window goes before its prompts and the
// temporary folder goes last.
struct Window {
    QTemporaryDir dir;
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form{prompts};
    QTableView *grid = childNamed<QTableView>(form, "StringGrid1");

    // The window has to be shown, because a child such as the find bar's field reports isVisible()
    // only when its parents are visible too.
    Window() { form.show(); }
    bool open(const QList<QByteArray> &lines)
    {
        const QString path = dir.filePath(u"log.mes"_s);
        // The log goes through a real file and the window's own button. The result is false when
        // the file cannot be written or when the grid does not hold one row per line.
        if (!writeFile(path, logFileBytes(lines)))
            return false;
        prompts.files = {path};
        childNamed<QPushButton>(form, "LoadButton")->click();
        return grid->model()->rowCount() == lines.size();
    }
    QString shown(int row, int column) const
    {
        return grid->model()->index(row, column).data().toString();
    }
    QString heading(int column) const
    {
        return grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    // Saves all into folder; the names of what it wrote there.
    QStringList saveInto(const QString &folder)
    {
        QDir().mkpath(folder);
        prompts.files = {folder + u"/saved.mes"_s};
        childNamed<QPushButton>(form, "SaveButton")->click();
        // QDir sorts the names by default, so the lists from two folders can be compared directly.
        // The folder must be new for each save, or files of an earlier one are listed too.
        return QDir(folder).entryList(QDir::Files);
    }
};

// Switches and lets the windows take the LanguageChange events posted to them.
void use(UiLanguage language)
{
    UseUiLanguage(language);
    QCoreApplication::processEvents();
}

} // namespace

class TestTableLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SetUpApplication(); }
    // Runs after each test, also after one that a failed check ended early, so the language chosen
    // there does not carry over into the next.
    void cleanup() { use(UiLanguage::Russian); }
    void tableShownInEnglishSavesTheSameFiles();
    void findBarFindsWhatIsShown();
    void windowCsvAndPdfInEnglish();
    void windowWorkbookInEnglish();
    void commandLineFilesStayRussian();
};

// Saves once in Russian as the reference, switches the open window to English, checks the cells
// and saves again. The two folders must then hold the same files, and switching back must bring
// the original texts back.
void TestTableLanguage::tableShownInEnglishSavesTheSameFiles()
{
    Window w;
    use(UiLanguage::Russian);
    QVERIFY(w.open(logLines()));
    // The leading spaces belong to the heading as the grid holds it, and the English headings
    // below keep such padding. The CSV export drops it.
    QCOMPARE(w.heading(3), u"         Cобытие"_s);
    QCOMPARE(w.shown(1, 5), u"Тревога ШС:"_s);
    const QStringList russianFiles = w.saveInto(w.dir.filePath(u"ru"_s));

    // The open table turns English at once.
    use(UiLanguage::English);
    // Retries until the heading has changed, as the switch reaches the table through events.
    QTRY_COMPARE(w.heading(3), u"         Event"_s);
    const QStringList headings{u"   No."_s,         u"    Date"_s,          u"  Time"_s,
                               u"         Event"_s, u"       Event area"_s, u"  Event detail"_s,
                               u"Event source"_s};
    for (int c = 0; c < headings.size(); ++c)
        QCOMPARE(w.heading(c), headings.at(c));
    // One entry per log row, holding columns 3 to 6. Trailing spaces and numbers are carried over:
    // "Тревога " becomes "Alarm " and "объект17" becomes "object17". In the last row only the
    // unknown "объект Ёлка" stays Russian.
    const QList<std::array<const char16_t *, 4>> expected{
        {u"Power on:", u"panel", u"", u""},
        {u"Alarm ", u"object", u"Zone alarm:", u"panel- - 3- - - - - "},
        {u"OBJECT 12", u":  auto-arming", u"RPD1  Zone:", u"1- - - - - - - "},
        {u"Accepted by code", u"5", u"Event number", u"2"},
        {u"EVENTS MAY", u"HAVE BEEN LOST", u"IN THE PERIOD", u"2-3 months    !!!"},
        {u"Fault", u"system", u"No link:", u"RPU3"},
        {u"Armed automatically", u"object17", u"", u"RPD5"},
        {u"Disarmed ", u"объект Ёлка", u"", u"panel"},
    };
    for (int r = 0; r < expected.size(); ++r) {
        // Column c is entry c - 3: for row 1, column 5 gives entry 2, "Zone alarm:".
        for (int c = 3; c <= 6; ++c)
            QCOMPARE(w.shown(r, c), QString::fromUtf16(expected.at(r).at(size_t(c - 3))));
        // The date column is compared with the file's own text up to the first star, so it must
        // not change with the language. For the gap's row that text is a single space.
        QCOMPARE(w.shown(r, 1), Cp1251::decode(logLines().at(r)).section(u'*', 0, 0));
    }

    // A picture of the English table to look at.
    QDir().mkpath(QStringLiteral(SOBYTEX_SCREENSHOT_DIR));
    QVERIFY(w.form.grab().save(QStringLiteral(SOBYTEX_SCREENSHOT_DIR "/table-en.png")));

    // Saved in English: the same log file and the same report as in Russian.
    const QStringList englishFiles = w.saveInto(w.dir.filePath(u"en"_s));
    QCOMPARE(englishFiles, russianFiles);
    // Two empty lists would be equal as well, and the loop below would then check nothing.
    QVERIFY(englishFiles.size() >= 2);
    // Compared with the input itself and not only with the Russian save, so a change made to the
    // log in both languages would show too.
    QCOMPARE(readFile(w.dir.filePath(u"en/saved.mes"_s)), logFileBytes(logLines()));
    // The report names the log's path, which differs by its folder only (written with the
    // system's separators).
    for (const QString &name : englishFiles)
        QCOMPARE(readFile(w.dir.filePath(u"en/"_s + name))
                     .replace("/en/", "/ru/")
                     .replace("\\en\\", "\\ru\\"),
                 readFile(w.dir.filePath(u"ru/"_s + name)));

    // And back: the Russian texts exactly as the file holds them.
    use(UiLanguage::Russian);
    QTRY_COMPARE(w.heading(3), u"         Cобытие"_s);
    for (int r = 0; r < logLines().size(); ++r) {
        // Empty parts are kept by split, so field c - 1 always belongs to column c. The star at
        // the end of a line adds one more empty field, which is not looked at.
        const QStringList cells = Cp1251::decode(logLines().at(r)).split(u'*');
        for (int c = 1; c <= 6; ++c)
            QCOMPARE(w.shown(r, c), cells.at(c - 1));
    }
}

// Searches row 1 of the log, whose event is "Alarm " and whose detail is "Zone alarm:" in English,
// and reads the result from the marks the model gives its cells.
void TestTableLanguage::findBarFindsWhatIsShown()
{
    Window w;
    use(UiLanguage::English);
    QVERIFY(w.open(logLines()));
    // Makes sure the cell is English before the search, or the results below would say nothing
    // about the shown text.
    QVERIFY(!hasCyrillic(w.shown(1, 5)));
    QWidget *page = childNamed<QWidget>(w.form, "TabSheet1");
    QTest::keyClick(w.grid, Qt::Key_F, Qt::ControlModifier);
    auto *edit = childNamed<QLineEdit>(*page, "FindText");
    QVERIFY(edit->isVisible());
    const auto mark = [&](int row, int column) {
        return w.grid->model()->index(row, column).data(EventTableModel::FindRole).toInt();
    };
    edit->setText(u"zone alarm"_s);
    // The search does not finish within setText, so the mark is waited for. Lower-case "zone
    // alarm" has to match "Zone alarm:", while "Alarm " in column 3 lacks the whole phrase.
    QTRY_VERIFY(mark(1, 5) != EventTableModel::NoMatch);
    QCOMPARE(mark(1, 3), int(EventTableModel::NoMatch));

    // The Russian word is not what is shown in English...
    edit->setText(u"тревога"_s);
    // Waits for the end of the search: a missing mark means something only once the search is
    // over.
    QTRY_VERIFY(!childNamed<FindBar>(*page, "FindBar")->searching());
    QCOMPARE(mark(1, 3), int(EventTableModel::NoMatch));
    QCOMPARE(mark(1, 5), int(EventTableModel::NoMatch));
    // ...until the interface is Russian again: the open bar searches anew.
    use(UiLanguage::Russian);
    // Nothing is typed here. The word still in the field now matches both "Тревога " and "Тревога
    // ШС:".
    QTRY_VERIFY(mark(1, 3) != EventTableModel::NoMatch);
    QVERIFY(mark(1, 5) != EventTableModel::NoMatch);
}

void TestTableLanguage::windowCsvAndPdfInEnglish()
{
    Window w;
    use(UiLanguage::English);
    QVERIFY(w.open(logLines()));
    const auto trigger = [&](const char *action, const QString &file) {
        w.prompts.files = {w.dir.filePath(file)};
        childNamed<QAction>(w.form, action)->trigger();
        QVERIFY2(w.prompts.errors.isEmpty(), qPrintable(w.prompts.errors.join(u'\n')));
    };

    trigger("ExportCsv", u"log.csv"_s);
    QCOMPARE(w.prompts.saveDialogs.last().title, u"Export to CSV"_s);
    // Record 0 is the heading, so log row r is record r + 1, and its first field is that same
    // number.
    const QStringList csv =
        QString::fromUtf8(readFile(w.dir.filePath(u"log.csv"_s))).split(u"\r\n"_s);
    QCOMPARE(csv.at(0), u"No.;Date;Time;Event;Event area;Event detail;Event source"_s);
    // "|" stands for the mark that keeps a date, a time or a number a text.
    const auto record = [](const char16_t *fields) {
        return QString::fromUtf16(fields).replace(u'|', u"\u2060"_s);
    };
    QCOMPARE(csv.at(2),
             record(u"2;|05.03.07;|09:02:00;Alarm;object;Zone alarm:;panel- - 3- - - - -"));
    // The gap's blank date comes out as an empty field without the mark, while "2-3 months", which
    // begins with a digit, carries it.
    QCOMPARE(csv.at(5),
             record(u"5;;|!!!;EVENTS MAY;HAVE BEEN LOST;IN THE PERIOD;|2-3 months    !!!"));
    QCOMPARE(csv.at(8), record(u"8;|08.03.07;|12:00:00;Disarmed;объект Ёлка;;panel"));
    // Stops before record 8, which rightly keeps the unknown Russian name.
    for (int r = 1; r < 8; ++r)
        QVERIFY2(!hasCyrillic(csv.at(r)), qPrintable(csv.at(r)));

    // Skipped only here, so the CSV checks above count even without the tool.
    if (!havePdfText())
        QSKIP("pdftotext (poppler-utils) is not installed; script/bootstrap installs it");
    trigger("SavePdf", u"log.pdf"_s);
    // Kept beside the screenshots, to look at.
    const QString kept = QStringLiteral(SOBYTEX_SCREENSHOT_DIR "/table-en.pdf");
    // QFile::copy does not overwrite, so a picture left by an earlier run must go first.
    QFile::remove(kept);
    QVERIFY(QFile::copy(w.dir.filePath(u"log.pdf"_s), kept));
    const std::optional<QStringList> pages = pdfPages(w.dir.filePath(u"log.pdf"_s));
    QVERIFY(pages);
    QCOMPARE(pages->size(), 1);
    // The title's type joins "fi" into one sign: read as the two letters it shows.
    const QString page = QString(pages->at(0)).replace(QChar(0xFB01), u"fi"_s);
    const QString today = QDate::currentDate().toString(u"dd.MM.yyyy"_s);
    QVERIFY2(page.contains(u"Log contents from file log.mes - full archive of events"_s),
             qPrintable(page));
    QVERIFY(hasLine(page, {u"No."_s, u"Date"_s, u"Time"_s, u"Event"_s, u"Event area"_s,
                           u"Event detail"_s, u"Event source"_s}));
    QVERIFY(hasLine(page, {u"2"_s, u"05.03.07"_s, u"09:02:00"_s, u"Alarm"_s, u"object"_s,
                           u"Zone alarm:"_s, u"panel- - 3- - - - -"_s}));
    // The four cells of the gap's row read as one sentence on the page, with the run of spaces
    // before "!!!" closed up.
    QVERIFY(hasLine(page, {u"EVENTS MAY HAVE BEEN LOST IN THE PERIOD 2-3 months !!!"_s}));
    // The log has 8 rows, but the gap's marker is not counted as an event, which leaves 7.
    QVERIFY2(page.contains(u"Period: 05.03.2007 – 08.03.2007 · 7 events · printed "_s + today),
             qPrintable(page));
    QVERIFY(page.contains(u"page 1 of 1"_s));
    // The one name the vocabulary does not know is taken out first; whatever Cyrillic remains is
    // an error.
    QVERIFY2(!hasCyrillic(QString(page).remove(u"объект Ёлка"_s)), qPrintable(page));
}

void TestTableLanguage::windowWorkbookInEnglish()
{
#ifdef Q_OS_WIN
    QSKIP("reading the workbook back takes Debian's python3-openpyxl, which Windows has not");
#endif
    Window w;
    use(UiLanguage::English);
    QVERIFY(w.open(logLines()));
    w.prompts.files = {w.dir.filePath(u"log.xlsx"_s)};
    childNamed<QAction>(w.form, "ExportXlsx")->trigger();
    QVERIFY2(w.prompts.errors.isEmpty(), qPrintable(w.prompts.errors.join(u'\n')));
    QProcess python;
    // The script prints the title, the sheet names and the first three rows as Python tuples, with
    // '' for an empty cell.
    python.start(u"/usr/bin/python3"_s,
                 {u"-c"_s,
                  u"import openpyxl, sys\n"
                  u"b = openpyxl.load_workbook(sys.argv[1])\n"
                  u"print(b.properties.title)\n"
                  u"print(b.sheetnames)\n"
                  u"for r in list(b.active.iter_rows(values_only=True))[:3]:\n"
                  u"    print(tuple('' if v is None else v for v in r[:7]))"_s,
                  w.dir.filePath(u"log.xlsx"_s)});
    if (!python.waitForStarted(60000))
        QSKIP("/usr/bin/python3 is not there; script/bootstrap installs it");
    QVERIFY(python.waitForFinished(60000));
    // Only the missing module skips the test. Any other failure of the script goes on to the
    // comparison and fails there.
    if (python.exitCode() != 0 &&
        python.readAllStandardError().contains("No module named 'openpyxl'"))
        QSKIP("python3-openpyxl is not installed; script/bootstrap installs it");
    // The quotes show the cell types: the row number 1 is a number, while '05.03.07' and
    // '09:00:00' are texts.
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()),
             u"Log contents from file log.mes - full archive of events\n"
             u"['Log']\n"
             u"('No.', 'Date', 'Time', 'Event', 'Event area', 'Event detail', 'Event source')\n"
             u"(1, '05.03.07', '09:00:00', 'Power on:', 'panel', '', '')\n"
             u"(2, '05.03.07', '09:02:00', 'Alarm', 'object', 'Zone alarm:', "
             u"'panel- - 3- - - - -')\n"_s);
}

// Files the command line writes do not follow its --lang.
void TestTableLanguage::commandLineFilesStayRussian()
{
#ifdef Q_OS_WIN
    QSKIP("under Wine the tool started from this window test ends with a fail-fast status before "
          "it writes anything, while the same call from a console succeeds; tst_clilanguage "
          "checks the same files and output under Wine");
#endif
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(u"log.mes"_s), logFileBytes(logLines())));
    QByteArray written[2];
    for (const QString &language : {u"ru"_s, u"en"_s}) {
        QProcess cli;
        cli.setWorkingDirectory(dir.path());
        // The "-" after --out sends the CSV to standard output, and log.mes is found through the
        // working directory.
        cli.start(QStringLiteral(SOBYTEX_CLI), {u"--lang"_s, language, u"export"_s, u"log.mes"_s,
                                                u"--format"_s, u"csv"_s, u"--out"_s, u"-"_s});
        QVERIFY(cli.waitForFinished(30000));
        QVERIFY2(cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0,
                 qPrintable(u"exit %1: %2"_s.arg(cli.exitCode())
                                .arg(QString::fromLocal8Bit(cli.readAllStandardError()))));
        // The comparison serves as the index: 0 for Russian, 1 for English.
        written[language == u"en"_s] = cli.readAllStandardOutput();
    }
    // Equality alone would also hold if both outputs were English or empty, so the Russian text is
    // looked for first.
    QVERIFY(written[0].contains("Тревога ШС:"));
    QCOMPARE(written[1], written[0]);
}

QTEST_MAIN(TestTableLanguage)
#include "tst_table_language.moc"
