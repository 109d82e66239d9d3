/*
 * Starts the command-line program as a child process and judges it by its exit code, its standard
 * error and the files it leaves behind. The first step writes one log of five records, and the
 * later tests filter that same file. Since the runs share a folder, each writes under a name of
 * its own. Expected exit codes are 0 when a selection was written, 1 when the input is missing or
 * nothing was found, and 2 when the arguments cannot be used.
 */
#include "common/Cp1251.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The filter command end to end: the real program on log files in a scratch folder.
class TestFilterCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void selectionAndReport();
    void outcomes_data();
    void outcomes();

private:
    // The outcome of one run. An exit code of -1 means that the program did not finish, and err
    // then holds that remark instead of program output.
    struct Run {
        int exitCode;
        QString err;
    };
    Run run(const QStringList &args);
    QByteArray read(const QString &name) const;

    // Shared by the tests of this class; the folder and its contents are removed along with the
    // test object.
    QTemporaryDir m_dir;
};

void TestFilterCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A log begins with its number of records and ends its lines with CR LF. The selection written
    // later has the same form, with its own count of 3.
    const QString log =
        QStringLiteral("5\r\n"
                       "05.03.07*09:00:00*Включение питания:*пульт***\r\n"
                       "06.03.07*10:00:00*Тревога *объект*РПД5  ШС:*- - 3- - - - - *\r\n"
                       "07.03.07*11:01:00*Принял по коду*3*Номер события*6*\r\n"
                       "15.03.07*08:00:00*Восстановление*система*Восст.питания:*пульт*\r\n"
                       "16.03.07*08:00:00*Снят *объект17**РПД5*\r\n");
    QVERIFY(writeFile(m_dir.filePath(QStringLiteral("in.mes")), Cp1251::encode(log)));
}

TestFilterCli::Run TestFilterCli::run(const QStringList &args)
{
    QProcess p;
    // Lets the arguments use bare file names such as in.mes.
    p.setWorkingDirectory(m_dir.path());
    // SOBYTEX_CLI has to be defined by the build as a string literal, the path of the program.
    p.start(QStringLiteral(SOBYTEX_CLI), QStringList{QStringLiteral("filter")} + args);
    // The wait also fails when the program cannot be started. No test expects -1, so either case
    // fails the comparison of exit codes.
    if (!p.waitForFinished(60000))
        return {-1, QStringLiteral("did not finish")};
    // Messages are read as UTF-8, unlike the log files, which are in CP1251.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QByteArray TestFilterCli::read(const QString &name) const
{
    return readFile(m_dir.filePath(name));
}

void TestFilterCli::selectionAndReport()
{
    // The two criteria add up: --pult picks the first and fourth records and the code range picks
    // the third. They are written in log order, whichever criterion found them.
    const Run r = run({QStringLiteral("in.mes"), QStringLiteral("--out"), QStringLiteral("sel.mes"),
                       QStringLiteral("--pult"), QStringLiteral("--code"), QStringLiteral("03-05"),
                       QStringLiteral("--report"), QStringLiteral("txt")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.contains(u"После фильтрации найдено 3 событий"), qPrintable(r.err));
    // The report takes the name of the selection with the extension of its format, so sel.mes
    // gives sel.txt.
    const QString reportPath = QDir(m_dir.path()).absoluteFilePath(QStringLiteral("sel.txt"));
    QVERIFY2(r.err.contains(QStringLiteral("Записано в ") + QDir::toNativeSeparators(reportPath)),
             qPrintable(r.err));
    QCOMPARE(Cp1251::decode(read(QStringLiteral("sel.mes"))),
             QStringLiteral("3\r\n"
                            "05.03.07*09:00:00*Включение питания:*пульт***\r\n"
                            "07.03.07*11:01:00*Принял по коду*3*Номер события*6*\r\n"
                            "15.03.07*08:00:00*Восстановление*система*Восст.питания:*пульт*\r\n"));
    const QString report = Cp1251::decode(read(QStringLiteral("sel.txt")));
    QVERIFY2(report.startsWith(QStringLiteral("             Выборка журнала из файла ")),
             qPrintable(report));
    QCOMPARE(report.count(QStringLiteral("\r\n")), 8);
}

void TestFilterCli::outcomes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("written"); // empty: nothing may be written

    const QString in = QStringLiteral("in.mes");
    const QString out = QStringLiteral("--out");
    // The end day 10 lies before the start day 15 and is raised to it, which leaves the record of
    // 15 March. The program reports the change and still succeeds.
    QTest::newRow("reversed period moved up, no report")
        << QStringList{in,
                       out,
                       u"p.mes"_s,
                       u"--period"_s,
                       u"15.03.2007-10.03.2007"_s,
                       u"--report"_s,
                       u"none"_s}
        << 0 << u"Конец периода передвинут к началу: 15.03.2007-15.03.2007."_s << u"p.mes"_s;
    // Offline picks the last record and zone 3 the second, so two are found although no record
    // meets both.
    QTest::newRow("types and zone")
        << QStringList{in,          out,    u"t.mes"_s,    u"--type"_s, u"offline"_s,
                       u"--zone"_s, u"3"_s, u"--report"_s, u"none"_s}
        << 0 << u"После фильтрации найдено 2 событий"_s << u"t.mes"_s;
    QTest::newRow("nothing found") << QStringList{in, out, u"n.mes"_s, u"--type"_s, u"fire"_s} << 1
                                   << u"Нет событий для записи!"_s << QString();
    QTest::newRow("missing file") << QStringList{u"none.mes"_s, out, u"m.mes"_s, u"--pult"_s} << 1
                                  << u"Файла не существует."_s << QString();
    QTest::newRow("no criterion") << QStringList{in, out, u"c.mes"_s} << 2
                                  << u"Не задан ни один критерий фильтра."_s << QString();
    QTest::newRow("day out of range")
        << QStringList{in, out, u"d.mes"_s, u"--period"_s, u"32.01.2007-01.02.2007"_s} << 2
        << u"--period"_s << QString();
    // The year lists begin at 2006, and the command line keeps to the same limits.
    QTest::newRow("year the lists lack")
        << QStringList{in, out, u"y.mes"_s, u"--period"_s, u"01.01.2005-01.02.2007"_s} << 2
        << u"--period"_s << QString();
    QTest::newRow("unknown type") << QStringList{in, out, u"u.mes"_s, u"--type"_s, u"smoke"_s} << 2
                                  << u"«smoke»"_s << QString();
    QTest::newRow("rpu out of range")
        << QStringList{in, out, u"r.mes"_s, u"--rpu"_s, u"1,5"_s} << 2 << u"--rpu"_s << QString();
}

void TestFilterCli::outcomes()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QString, written);
    // New files are found by comparing listings, so a file that was overwritten would not show.
    // Each row therefore needs an output name that no other run uses.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    const Run r = run(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QStringList added = QDir(m_dir.path()).entryList(QDir::Files);
    for (const QString &name : before)
        added.removeAll(name);
    // The successful rows pass "--report none", since a report would count as a second new file.
    QCOMPARE(added, written.isEmpty() ? QStringList() : QStringList{written});
}

QTEST_GUILESS_MAIN(TestFilterCli)
#include "tst_filtercli.moc"
