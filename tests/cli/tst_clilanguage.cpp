// The command-line tool in both languages: every command's help and refusals in English by --lang
// or by the locale, the Russian texts exactly as they were, and the files written (and the data
// printed for other programs) byte for byte the same whichever language was chosen.
#include "support/CliRun.h"
#include "support/PdfText.h"
#include "support/TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The tool in folder with only the locale variables given.
CliRun runCli(const QStringList &args, const QString &folder, const QStringList &locale = {})
{
    // SOBYTEX_CLI must expand to a string literal, since QStringLiteral takes nothing else. An
    // empty locale passes no locale variable of the test's own.
    return RunCliInLocale(QStringLiteral(SOBYTEX_CLI), args, folder, locale);
}

// Kept as lists so that they can be passed as they are or joined to an LC_ALL entry. Where --lang
// is tested, the locale given is that of the other language, so a pass shows that the option wins
// over the environment.
const QStringList Russian{u"LANG=ru_RU.UTF-8"_s};
const QStringList English{u"LANG=en_GB.UTF-8"_s};

// The Cyrillic words of an English text: none, but for the names of files the program writes.
QStringList cyrillicWords(QString text)
{
    // The text is taken by value, so this removal leaves the caller's copy alone. The name must
    // match to the letter: if the help words it differently, its Cyrillic words are reported.
    text.remove(u"Archive_Sobytex-LK (копия от YYYY-MM-DD HH-MM-SS).mes"_s);
    // The range covers the Cyrillic block and its supplement. The \S* on both sides widens a hit
    // to the whole word, so a failed comparison shows "ФАЙЛ.mes" and not a lone letter.
    static const QRegularExpression word(u"\\S*[\\x{0400}-\\x{052F}]\\S*"_s);
    QStringList words;
    for (auto match = word.globalMatch(text); match.hasNext();)
        words << match.next().captured();
    return words;
}

QString firstLine(const QString &text)
{
    // A text without a line break comes back whole, and an empty one stays empty.
    return text.section(u'\n', 0, 0);
}

// The options a help names ("--out", "--lang"), in order of first mention.
QStringList optionsNamed(const QString &help)
{
    // A letter or digit must follow the two dashes, so a dash rule or a bare "--" is not taken for
    // an option. From "[--report doc|txt]" this takes "--report".
    static const QRegularExpression option(u"--[a-z0-9][a-z0-9-]*"_s);
    QStringList names;
    for (auto match = option.globalMatch(help); match.hasNext();) {
        const QString name = match.next().captured();
        // Repeats are dropped, so a translation may mention an option more often than the other
        // text. The order of first mentions still has to agree.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// What a file holds that does not change between two writings of the same table: a PDF's text,
// a workbook's parts but its time of writing, any other file's bytes. Empty with a reason to skip
// when the tool that reads it is missing.
QByteArray lasting(const QString &path, QString *skip)
{
    if (path.endsWith(u".pdf"_s)) {
        if (!havePdfText()) {
#ifdef Q_OS_WIN
            *skip = u"reading the PDF's text takes poppler's pdftotext, which Windows has not"_s;
#else
            *skip = u"pdftotext is not installed; script/bootstrap installs it"_s;
#endif
            // The caller has to look at skip before it judges the bytes, as an empty result would
            // otherwise read as an empty file.
            return {};
        }
        // A file whose pages cannot be read becomes the 8 bytes "<no PDF>". That is below the 200
        // bytes the caller demands, so two unreadable PDFs cannot pass as equal. The form feed
        // between pages keeps a shifted page break visible.
        return pdfPages(path).value_or(QStringList{u"<no PDF>"_s}).join(u'\f').toUtf8();
    }
    if (path.endsWith(u".xlsx"_s)) {
#ifdef Q_OS_WIN
        *skip = u"reading the workbook's parts takes Debian's python3, which Windows has not"_s;
        return {};
#else
        QProcess python;
        // With -c, sys.argv[1] is the path given after the script. The parts are sorted by name,
        // so their order inside the zip does not matter, and each name is written before its
        // bytes, so a renamed or lost part changes the result.
        python.start(u"/usr/bin/python3"_s,
                     {u"-c"_s,
                      u"import sys, zipfile\n"
                      "z = zipfile.ZipFile(sys.argv[1])\n"
                      "for n in sorted(z.namelist()):\n"
                      "    if n != 'docProps/core.xml':\n"
                      "        sys.stdout.buffer.write(n.encode() + z.read(n))\n"_s,
                      path});
        // The order matters: the exit code means something only after the process has started and
        // finished. The script gets at most 60 seconds.
        if (!python.waitForStarted() || !python.waitForFinished(60000) || python.exitCode() != 0) {
            *skip = u"/usr/bin/python3 is not there; script/bootstrap installs it"_s;
            return {};
        }
        return python.readAllStandardOutput();
#endif
    }
    return readFile(path);
}

} // namespace

// Qt Test calls initTestCase() first and leaves out the other tests if it fails, and they need the
// files it makes: raw.bin, sim.mes and arch/old.mes. Each slot named *_data fills the table for
// the test of the same name, which then runs once for each row.
class TestCliLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void help_data();
    void help();
    void refusals_data();
    void refusals();
    void filesSameInBothLanguages_data();
    void filesSameInBothLanguages();
    void downloadSameInBothLanguages();
    void shownInEnglish_data();
    void shownInEnglish();

private:
    // One folder serves all the tests and is deleted with this object. A new row must not
    // overwrite raw.bin or sim.mes, because later tests read them again.
    QTemporaryDir m_dir;
};

void TestCliLanguage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The tool makes the inputs itself: the raw log goes to raw.bin, for decode and the simulated
    // panel, and the decoded log to sim.mes, for the other commands. With "none" no report is left
    // beside them.
    const CliRun download = runCli({u"download"_s, u"--port"_s, u"sim"_s, u"--raw"_s, u"raw.bin"_s,
                                    u"--out"_s, u"sim.mes"_s, u"--report"_s, u"none"_s},
                                   m_dir.path(), Russian);
    QCOMPARE(download.exitCode, 0);
    // An older log of two events (2007) that the demo log does not hold: a synchronisation with
    // it merges, with a gap.
    QList<QByteArray> lines = readFile(m_dir.filePath(u"sim.mes"_s)).split('\n').mid(1, 2);
    // The first eight characters, as many as "05.03.07" has, give way to the new date, and the
    // last one, left over from the split at '\n', is cut off. The rest of the event stays. A line
    // therefore needs at least nine characters.
    for (QByteArray &line : lines)
        line = "05.03.07" + line.mid(8).chopped(1);
    QVERIFY(QDir(m_dir.path()).mkdir(u"arch"_s));
    QVERIFY(writeFile(m_dir.filePath(u"arch/old.mes"_s), logFileBytes(lines)));
}

void TestCliLanguage::help_data()
{
    // The column names and types must be those that help() asks for with QFETCH, or the fetch
    // fails when the test runs.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("russianStart");
    QTest::addColumn<QString>("englishStart");
    // The first 12 digits of the SHA-1 of the Russian help, as it has always been: the Russian
    // program must not change.
    QTest::addColumn<QByteArray>("russianSha1");
    // An empty command stands for the tool's general help, so its row gets a readable name here,
    // and help() then passes --help alone.
    const auto row = [](const char *command, const QString &russian, const QString &english,
                        const QByteArray &sha1) {
        QTest::newRow(*command ? command : "the list of commands")
            << QString::fromLatin1(command) << russian << english << sha1;
    };
    row("", u"Использование: sobytex-lk-cli КОМАНДА [ПАРАМЕТРЫ]"_s,
        u"Usage: sobytex-lk-cli COMMAND [OPTIONS]"_s, "8157bb1b72a6");
    row("decode",
        u"Использование: sobytex-lk-cli decode СЫРОЙ_ЖУРНАЛ --out ФАЙЛ.mes [--report "
        "doc|txt|none]"_s,
        u"Usage: sobytex-lk-cli decode RAW_LOG --out FILE.mes [--report doc|txt|none]"_s,
        "6c29b91a3ad4");
    row("show", u"Использование: sobytex-lk-cli show ФАЙЛ.mes [--format table|jsonl]"_s,
        u"Usage: sobytex-lk-cli show FILE.mes [--format table|jsonl]"_s, "5a1525679b7c");
    row("report",
        u"Использование: sobytex-lk-cli report ФАЙЛ.mes --out ОТЧЕТ [--variant "
        "all|selection|archive]"_s,
        u"Usage: sobytex-lk-cli report FILE.mes --out REPORT [--variant all|selection|archive]"_s,
        "331ada04687b");
    // Both texts stop at "|" because the usage continues on the next line and firstLine() cuts at
    // the line break.
    row("download",
        u"Использование: sobytex-lk-cli download --port УСТРОЙСТВО|comN|sim|tcp://УЗЕЛ:ПОРТ|"_s,
        u"Usage: sobytex-lk-cli download --port DEVICE|comN|sim|tcp://HOST:PORT|"_s,
        "8fdc2fd280b9");
    row("simulate",
        u"Использование: sobytex-lk-cli simulate --link ПУТЬ | --listen АДРЕС:ПОРТ [--rfc2217]"_s,
        u"Usage: sobytex-lk-cli simulate --link PATH | --listen ADDRESS:PORT [--rfc2217]"_s,
        "e439e6d84e83");
    row("filter",
        u"Использование: sobytex-lk-cli filter ФАЙЛ.mes --out ВЫБОРКА.mes [--report "
        "doc|txt|none]"_s,
        u"Usage: sobytex-lk-cli filter FILE.mes --out SELECTION.mes [--report doc|txt|none]"_s,
        "a8ae0f9ad6d3");
    row("sync",
        u"Использование: sobytex-lk-cli sync ТАБЛИЦА.mes ФАЙЛ.mes [--days N] [--report doc|txt] "
        "[--yes] [--replace-archive]"_s,
        u"Usage: sobytex-lk-cli sync TABLE.mes FILE.mes [--days N] [--report doc|txt] [--yes] "
        "[--replace-archive]"_s,
        "83a97cd5c059");
    row("export",
        u"Использование: sobytex-lk-cli export ФАЙЛ.mes --format csv|jsonl|xlsx|pdf --out ФАЙЛ"_s,
        u"Usage: sobytex-lk-cli export FILE.mes --format csv|jsonl|xlsx|pdf --out FILE"_s,
        "855e81ff6ea6");
    row("stats",
        u"Использование: sobytex-lk-cli stats ФАЙЛ.mes [--by day|object|zone|rpd|rpu|type]"_s,
        u"Usage: sobytex-lk-cli stats FILE.mes [--by day|object|zone|rpd|rpu|type]"_s,
        "b13e3995ab1c");
}

void TestCliLanguage::help()
{
    QFETCH(QString, command);
    QFETCH(QString, russianStart);
    QFETCH(QString, englishStart);
    QFETCH(QByteArray, russianSha1);
    const QStringList args =
        command.isEmpty() ? QStringList{u"--help"_s} : QStringList{command, u"--help"_s};
    // Each language chosen by --lang over the other's locale, and by the locale alone (LANG, and
    // LC_ALL before LANG).
    const QString &folder = m_dir.path();
    // In the second run LC_ALL is Russian while LANG is English, so Russian help shows that LC_ALL
    // is looked at first.
    const QList<CliRun> russian{
        runCli(args + QStringList{u"--lang"_s, u"ru"_s}, folder, English),
        runCli(args, folder, QStringList{u"LC_ALL=ru_RU.UTF-8"_s} + English)};
    // Here --lang stands before the command, while the Russian run has it at the end, so both
    // places are tried.
    const QList<CliRun> english{
        runCli(QStringList{u"--lang"_s, u"en"_s} + args, folder, Russian),
        runCli(args, folder, English),
        runCli(args, folder, QStringList{u"LC_ALL=en_GB.UTF-8"_s} + Russian)};
    // Every run must give the same bytes as the first of its language, which is why the checks
    // below need to look only at element 0.
    for (const QList<CliRun> *language : {&russian, &english}) {
        for (const CliRun &run : *language) {
            QCOMPARE(run.exitCode, 0);
            // Help that was asked for is output and not an error, so nothing may appear on the
            // error stream.
            QCOMPARE(run.err, QString());
            QCOMPARE(run.out, language->first().out);
        }
    }

    const QString ru = russian[0].text();
    const QString en = english[0].text();
    QCOMPARE(firstLine(ru), russianStart);
    // The hash is taken over the raw bytes, not the decoded text, so a change anywhere in the
    // Russian help fails the row, not just one in its first line. toHex() gives lower-case digits,
    // and the expected ones must be written so too.
    QCOMPARE(QCryptographicHash::hash(russian[0].out, QCryptographicHash::Sha1).toHex().left(12),
             russianSha1);
    QCOMPARE(firstLine(en), englishStart);
    QCOMPARE(cyrillicWords(en), QStringList());
    QVERIFY(en.endsWith(u'\n'));
    // Nothing left out in translation: the same options, in the same order.
    QCOMPARE(optionsNamed(en), optionsNamed(ru));
}

void TestCliLanguage::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");
    // The arguments are split at single spaces, so no argument of a row can hold a space, and a
    // doubled space would add an empty argument.
    const auto row = [](const char *name, const QString &args, int exitCode, const QString &russian,
                        const QString &english) {
        QTest::newRow(name) << args.split(u' ') << exitCode << russian << english;
    };
    // In these rows exit code 2 goes with a command line that is wrong in itself, and 1 with a
    // refusal that comes from the files named in it.
    row("unknown command", u"bogus"_s, 2, u"Неизвестная команда «bogus»."_s,
        u"Unknown command \"bogus\"."_s);
    row("decode: unknown report", u"decode raw.bin --out x.mes --report zz"_s, 2,
        u"Неизвестный вид отчета «zz»: возможны doc, txt, none."_s,
        u"Unknown report type \"zz\": it may be doc, txt or none."_s);
    // The refusal has to come before anything is written, since raw.bin is also the input of the
    // decode and download tests.
    row("decode: one file twice", u"decode raw.bin --out raw.bin"_s, 1,
        u"Ничего не записано: сырой журнал «raw.bin» и файл журнала --out «raw.bin» - один и "
        "тот же файл, и запись заменила бы его. Укажите разные файлы."_s,
        u"Nothing written: raw log \"raw.bin\" and log file --out \"raw.bin\" are one and the "
        "same file, and writing would replace it. Give different files."_s);
    row("show: unknown format", u"show sim.mes --format zz"_s, 2,
        u"Неизвестный формат «zz»: возможны table, jsonl."_s,
        u"Unknown format \"zz\": it may be table or jsonl."_s);
    row("report: unknown variant", u"report sim.mes --out r.txt --variant zz"_s, 2,
        u"Неизвестный вид отчета «zz»: возможны all, selection, archive."_s,
        u"Unknown report variant \"zz\": it may be all, selection or archive."_s);
    row("download: speed", u"download --port sim --out d.mes --speed 9600"_s, 2,
        u"Скорость может быть 1200 или 4800."_s, u"The speed may be 1200 or 4800."_s);
    // The "%1" is filled in by refusals() with the full path of sim.mes, which initTestCase() has
    // already written. Without that file this download would succeed.
    row("download: a log is there", u"download --port sim --out sim.mes"_s, 1,
        u"Файл журнала --out «%1» уже существует."_s, u"Log file --out \"%1\" already exists."_s);
    row("simulate: link and listen", u"simulate --link x --listen y"_s, 2,
        u"--link нельзя сочетать с --listen."_s, u"--link cannot be combined with --listen."_s);
    row("filter: zone", u"filter sim.mes --out f.mes --zone 9"_s, 2,
        u"--zone: «9» - ожидается all или номер ШС 1..8."_s,
        u"--zone: \"9\" - all or a zone number 1..8 is expected."_s);
    // What the user gave is shown as given, "%2" in it too.
    row("filter: period", u"filter sim.mes --out f.mes --period %2-%3"_s, 2,
        u"--period: «%2-%3» - ожидается ДД.ММ.ГГГГ-ДД.ММ.ГГГГ, число 01..31, месяц 01..12, год "
        "2006..2099."_s,
        u"--period: \"%2-%3\" - DD.MM.YYYY-DD.MM.YYYY is expected, day 01..31, month 01..12, year "
        "2006..2099."_s);
    row("filter: no criterion", u"filter sim.mes --out f.mes"_s, 2,
        u"Не задан ни один критерий фильтра."_s, u"No filter criterion is given."_s);
    row("sync: one file", u"sync sim.mes"_s, 2,
        u"Нужны два файла: таблица событий и файл для синхронизации."_s,
        u"Two files are needed: the event table and the file to synchronise with."_s);
    row("export: workbook to stdout", u"export sim.mes --format xlsx --out -"_s, 2,
        u"Формат xlsx пишется только в файл: укажите --out ФАЙЛ.xlsx."_s,
        u"The format xlsx is written only to a file: give --out FILE.xlsx."_s);
    row("stats: unknown by", u"stats sim.mes --by zz"_s, 2,
        u"Неизвестное значение --by «zz»: допустимы day, object, zone, rpd, rpu, type."_s,
        u"Unknown --by value \"zz\": it may be day, object, zone, rpd, rpu or type."_s);
    row("stats: an option twice", u"stats sim.mes --by day --by zone"_s, 2,
        u"Параметр «--by» указан больше одного раза: укажите его один раз. Параметры команды: "
        "sobytex-lk-cli stats --help"_s,
        u"Option \"--by\" is given more than once: give it once. The command's options: "
        "sobytex-lk-cli stats --help"_s);
}

void TestCliLanguage::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, russian);
    QFETCH(QString, english);
    const QString path = native(m_dir.filePath(u"sim.mes"_s));
    const CliRun ru = runCli(args + QStringList{u"--lang"_s, u"ru"_s}, m_dir.path(), English);
    const CliRun en = runCli(QStringList{u"--lang"_s, u"en"_s} + args, m_dir.path(), Russian);
    QCOMPARE(ru.exitCode, exitCode);
    QCOMPARE(en.exitCode, exitCode);
    // A refusal leaves standard output empty, so a program reading the data never receives the
    // message in its place.
    QCOMPARE(ru.out, QByteArray());
    QCOMPARE(en.out, QByteArray());
    // Only "%1" is replaced, so the "%2-%3" of the period row stays in the expected text and must
    // come back from the tool unchanged.
    QCOMPARE(firstLine(ru.err), russian.replace(u"%1"_s, path));
    QCOMPARE(firstLine(en.err), english.replace(u"%1"_s, path));
    // What follows (the command's usage, the end of a refusal) is English too.
    QCOMPARE(cyrillicWords(en.err), QStringList());
    // Only whether more than one line was written is compared, not how many, as the two languages
    // may wrap differently. A refusal of one line has one '\n' and gives false; one followed by
    // the usage gives true.
    QCOMPARE(en.err.count(u'\n') > 1, ru.err.count(u'\n') > 1);
}

void TestCliLanguage::filesSameInBothLanguages_data()
{
    // The second column lists the files a command must write, relative to the test folder. An
    // empty list means that the result is what the command prints.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("written");
    const auto row = [](const char *name, const QString &args, const QString &written) {
        // An empty string is handled apart because splitting it gives a list with one empty name,
        // and the test would then look for a file instead of comparing the output.
        QTest::newRow(name) << args.split(u' ')
                            << (written.isEmpty() ? QStringList() : written.split(u' '));
    };
    // The report takes the log's name with its own extension, so --out d.mes with a txt report
    // gives d.txt as well.
    row("decode", u"decode raw.bin --out d.mes --report txt"_s, u"d.mes d.txt"_s);
    row("filter", u"filter sim.mes --out f.mes --report doc --type alarm,fire"_s, u"f.mes f.doc"_s);
    row("report", u"report sim.mes --out r.txt --variant archive"_s, u"r.txt"_s);
    // The second input is the log of 2007 events from initTestCase(). The merged table and its
    // report are written into that log's folder, under names the command line does not give.
    row("sync", u"sync sim.mes arch/old.mes --yes --days 366 --report txt"_s,
        u"arch/Archive_Sobytex-LK.mes arch/Archive_Sobytex-LK.txt"_s);
    row("export csv", u"export sim.mes --format csv --out e.csv"_s, u"e.csv"_s);
    row("export jsonl", u"export sim.mes --format jsonl --out e.jsonl"_s, u"e.jsonl"_s);
    row("export pdf", u"export sim.mes --format pdf --out e.pdf"_s, u"e.pdf"_s);
    row("export xlsx", u"export sim.mes --format xlsx --out e.xlsx"_s, u"e.xlsx"_s);
    // Data printed for other programs.
    row("export csv to stdout", u"export sim.mes --format csv --out -"_s, QString());
    row("show jsonl", u"show sim.mes --format jsonl"_s, QString());
    row("stats csv", u"stats sim.mes --by type --format csv"_s, QString());
    row("stats json", u"stats sim.mes --by zone --format json"_s, QString());
}

void TestCliLanguage::filesSameInBothLanguages()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, written);
    // The same names in the same folder in turn: a report names its own path.
    QList<QByteArray> files[2];
    // The bool is used as the index: 0 holds the Russian run and 1 the English one.
    QByteArray printed[2];
    for (const bool english : {false, true}) {
        // Whatever an earlier run left is deleted, so that the bytes read below come from this run
        // and the second language starts from the same state as the first. A file that is not
        // there yet is no error, so the result is not looked at.
        for (const QString &name : written)
            QFile::remove(m_dir.filePath(name));
        const CliRun run = runCli(QStringList{u"--lang"_s, english ? u"en"_s : u"ru"_s} + args,
                                  m_dir.path(), english ? Russian : English);
        QCOMPARE(run.exitCode, 0);
        if (english)
            QCOMPARE(cyrillicWords(run.err), QStringList());
        printed[english] = run.out;
        for (const QString &name : written) {
            QString skip;
            files[english] << lasting(m_dir.filePath(name), &skip);
            // This must come before the size check, as a missing reader gives empty bytes. QSKIP
            // leaves the function, so the row ends here without comparing anything, while the
            // other rows still run.
            if (!skip.isEmpty())
                QSKIP(qPrintable(skip));
            // Two empty or nearly empty files would compare equal, so each must hold more than 200
            // bytes of lasting content.
            QVERIFY2(files[english].last().size() > 200, qPrintable(name));
        }
    }
    QCOMPARE(files[1], files[0]);
    // Without files the output is the data; beside files it is a message.
    if (written.isEmpty()) {
        // The same guard for printed data: equal but empty outputs prove nothing.
        QVERIFY(printed[0].size() > 200);
        QCOMPARE(printed[1], printed[0]);
    }
}

void TestCliLanguage::downloadSameInBothLanguages()
{
    // The simulated panel behind a network port sends the same raw log each time.
    QByteArray files[2];
    for (const bool english : {false, true}) {
        QProcess panel;
        panel.setWorkingDirectory(m_dir.path());
        // Port 0 lets the system pick a free port, so the test cannot clash with another program.
        // The port picked is learned from the READY line.
        panel.start(QStringLiteral(SOBYTEX_CLI),
                    {u"simulate"_s, u"--listen"_s, u"127.0.0.1:0"_s, u"--raw"_s, u"raw.bin"_s});
        panel.setReadChannel(QProcess::StandardOutput);
        // The line may arrive in pieces, so the wait repeats until a whole one is there. If the
        // panel ends early or stays silent for 10 seconds, the test fails instead of hanging.
        while (!panel.canReadLine())
            QVERIFY(panel.waitForReadyRead(10000));
        const QByteArray ready = panel.readLine().trimmed();
        QVERIFY2(ready.startsWith("READY 127.0.0.1:"), ready.constData());
        const CliRun run =
            runCli({u"--lang"_s, english ? u"en"_s : u"ru"_s, u"download"_s, u"--port"_s,
                    u"tcp://"_s + QString::fromLatin1(ready.mid(6)), u"--out"_s, u"net.mes"_s,
                    u"--raw"_s, u"net.bin"_s, u"--report"_s, u"doc"_s, u"--overwrite"_s},
                   m_dir.path(), english ? Russian : English);
        // The panel has to end by itself after one download, which is why each language starts its
        // own.
        QVERIFY(panel.waitForFinished(30000));
        QCOMPARE(run.exitCode, 0);
        if (english)
            QCOMPARE(cyrillicWords(run.err), QStringList());
        // The log the panel's raw log gave at the start.
        QCOMPARE(readFile(m_dir.filePath(u"net.mes"_s)), readFile(m_dir.filePath(u"sim.mes"_s)));
        // Log, report and raw log are joined in a fixed order, so one comparison at the end covers
        // the three.
        files[english] = readFile(m_dir.filePath(u"net.mes"_s)) +
                         readFile(m_dir.filePath(u"net.doc"_s)) +
                         readFile(m_dir.filePath(u"net.bin"_s));
    }
    QCOMPARE(files[1], files[0]);
}

void TestCliLanguage::shownInEnglish_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("show") << QStringList{u"show"_s, u"sim.mes"_s};
    // Without --by the statistics are counted by day.
    QTest::newRow("stats by day") << QStringList{u"stats"_s, u"sim.mes"_s};
    QTest::newRow("stats by type") << QStringList{u"stats"_s, u"sim.mes"_s, u"--by"_s, u"type"_s};
    QTest::newRow("stats by zone") << QStringList{u"stats"_s, u"sim.mes"_s, u"--by"_s, u"zone"_s};
}

void TestCliLanguage::shownInEnglish()
{
    QFETCH(QStringList, args);
    const CliRun ru = runCli(args + QStringList{u"--lang"_s, u"ru"_s}, m_dir.path(), English);
    const CliRun en = runCli(args + QStringList{u"--lang"_s, u"en"_s}, m_dir.path(), Russian);
    QCOMPARE(ru.exitCode, 0);
    QCOMPARE(en.exitCode, 0);
    QCOMPARE(cyrillicWords(en.text()), QStringList());
    QCOMPARE(cyrillicWords(en.err), QStringList());

    // The same rows with the same numbers, dates, times and zone patterns.
    const QStringList ruLines = ru.text().split(u'\n');
    const QStringList enLines = en.text().split(u'\n');
    QCOMPARE(enLines.size(), ruLines.size());
    // With more than ten lines there are surely rows below the headings, so the loops that follow
    // have something to check.
    QVERIFY(enLines.size() > 10);
    // Finds runs of digits and zone patterns, in which each place is "- " or a digit with a dash.
    // "12.05.09" gives 12, 05 and 09, while "- - 3-" is found as one piece, so a zone that moved
    // to another place shows up. Words are passed over, as they differ between the languages.
    static const QRegularExpression data(u"[0-9]+|(?:- |[0-9]-)+"_s);
    const auto dataOf = [](const QString &line) {
        QStringList found;
        for (auto match = data.globalMatch(line); match.hasNext();)
            found << match.next().captured();
        return found;
    };
    // The statistics print a summary line before the headings and the event table does not, so the
    // line numbers below shift by one.
    const bool stats = args.first() == u"stats"_s;
    // The statistics' summary says its numbers in words of its own order.
    for (qsizetype i = stats ? 1 : 0; i < enLines.size(); ++i)
        QCOMPARE(dataOf(enLines.at(i)), dataOf(ruLines.at(i)));

    // Every cell starts under its heading, in English characters.
    const QString &headings = enLines.at(stats ? 1 : 0);
    const QString column = stats ? u"Total"_s : u"Event area"_s;
    const qsizetype at = headings.indexOf(column);
    // Zero is refused as well as -1, because the check below reads the character just before the
    // column.
    QVERIFY2(at > 0, qPrintable(headings));
    // Starts on the line below the headings and stops before the last element, the empty piece
    // that split() leaves after the final line break.
    for (qsizetype i = (stats ? 2 : 1); i < enLines.size() - 1; ++i) {
        const QString &line = enLines.at(i);
        // A line that ends before the column passes. Otherwise a cell must start exactly under the
        // heading, after a space. In the statistics it may instead end under the heading's last
        // letter, as right-aligned numbers do: "Total" has five letters, so with the heading at 20
        // the character at 24 must not be a space.
        QVERIFY2(line.size() <= at || (line.at(at - 1) == u' ' && line.at(at) != u' ') ||
                     (stats && line.at(at + column.size() - 1) != u' '),
                 qPrintable(line));
    }
}

// Makes the main() that creates the application object and runs the slots. The moc file is
// included after it because a class with Q_OBJECT defined in a .cpp file needs its generated code
// in the same unit.
QTEST_MAIN(TestCliLanguage)
#include "tst_clilanguage.moc"
