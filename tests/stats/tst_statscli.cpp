/*
 * Runs the command-line program as a separate process and checks its exit code, standard output
 * and error output. The log file is written once from the same lines that statsTable() uses, so
 * the printed counts can be compared with those ComputeStats gives inside the test. Each test
 * calls run() with its own arguments and then takes the text, CSV or JSON apart.
 */
#include "StatsFixture.h"

#include "stats/EventStats.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The stats command end to end: the real program on the fixture log in a scratch folder.
class TestStatsCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this slot by its name once before the tests, which all rely on the file it
    // writes.
    void initTestCase();
    void textByDay();
    void csvByZone();
    void jsonSameCountsAsTheWindow();
    void sourcesMostFirst();
    void failures_data();
    void failures();

private:
    // What one run of the program left behind, both streams decoded as UTF-8.
    struct Run {
        int exitCode;
        QString out;
        QString err;
    };
    Run run(const QStringList &args);

    // Deleted with its contents when the test object goes.
    QTemporaryDir m_dir;
};

void TestStatsCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(m_dir.filePath(u"in.mes"_s), logFileBytes(statsLines())));
}

TestStatsCli::Run TestStatsCli::run(const QStringList &args)
{
    QProcess p;
    // Lets the tests name the log as plain "in.mes".
    p.setWorkingDirectory(m_dir.path());
    p.start(QStringLiteral(SOBYTEX_CLI), QStringList{u"stats"_s} + args);
    // False after 60 seconds, and also if the program could not be started. The exit code -1 is
    // one that no test expects.
    if (!p.waitForFinished(60000))
        return {-1, QString(), u"did not finish"_s};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

void TestStatsCli::textByDay()
{
    const Run r = run({u"in.mes"_s});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QStringList lines = r.out.split(u'\n');
    // Splitting after the final line end leaves one empty string, which has to go before the rows
    // are compared.
    QCOMPARE(lines.takeLast(), QString()); // ends with a line end
    QCOMPARE(lines.takeFirst(), StatsSummary(ComputeStats(statsTable())));
    // Columns are at least two blanks apart; a single blank is part of a heading, as in "Взятие и
    // снятие".
    const QRegularExpression gap(u" {2,}"_s);
    QCOMPARE(lines[0].split(gap),
             QStringList({u"Дата"_s, u"Тревоги"_s, u"Пожары"_s, u"Неисправности"_s,
                          u"Восстановления"_s, u"Взятие и снятие"_s, u"Прочие"_s, u"Всего"_s}));
    QStringList rows;
    for (const QString &line : lines.mid(1)) {
        QCOMPARE(line.size(), lines[0].size()); // columns aligned
        rows << line.split(gap).join(u' ');
    }
    // The last number is the row's total: for 06.03.2007, 1 + 1 + 2 = 4.
    QCOMPARE(rows, QStringList({u"05.03.2007 2 0 0 0 0 1 3"_s, u"06.03.2007 1 0 1 0 2 0 4"_s,
                                u"07.03.2007 0 0 0 0 0 2 2"_s, u"08.03.2007 0 1 1 1 0 0 3"_s,
                                u"01.04.2007 1 0 0 0 0 1 2"_s}));
}

void TestStatsCli::csvByZone()
{
    const Run r = run({u"in.mes"_s, u"--by"_s, u"zone"_s, u"--format"_s, u"csv"_s});
    QCOMPARE(r.exitCode, 0);
    // Labels such as "пульт, ШС 1" hold a comma but need no quotes, since the separator is a
    // semicolon. All totals are 1 here, so the zones stay in key order.
    QCOMPARE(r.out,
             u"ШС;Тревоги;Пожары;Неисправности;Восстановления;Взятие и снятие;Прочие;Всего\r\n"
             u"КТС;0;0;1;0;0;0;1\r\n"
             u"пульт, ШС 1;1;0;0;0;0;0;1\r\n"
             u"пульт, ШС 3;1;0;0;0;0;0;1\r\n"
             u"РПУ2, ШС 2;0;1;0;0;0;0;1\r\n"
             u"РПД5, ШС 1;1;0;0;0;0;0;1\r\n"
             u"РПД5, ШС 2;0;0;0;0;1;0;1\r\n"
             u"РПД5, ШС 8;1;0;0;0;0;0;1\r\n"
             u"объект5, ШС 8;0;0;0;0;0;1;1\r\n"
             u"объект17, ШС 3;1;0;0;0;0;0;1\r\n"_s);
}

void TestStatsCli::jsonSameCountsAsTheWindow()
{
    const Run r = run({u"in.mes"_s, u"--format"_s, u"json"_s, u"--by"_s, u"day"_s});
    QCOMPARE(r.exitCode, 0);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(root[u"by"_s].toString(), u"day"_s);
    QCOMPARE(root[u"events"_s].toInt(), 15);
    QCOMPARE(root[u"undated"_s].toInt(), 1);
    QCOMPARE(root[u"from"_s].toString(), u"2007-03-05"_s);
    QCOMPARE(root[u"to"_s].toString(), u"2007-04-01"_s);

    const EventStats stats = ComputeStats(statsTable());
    // The member names come from KindKey, so the totals and the day rows go through one check.
    const auto same = [](const QJsonObject &o, const KindCounts &counts) {
        for (int k = 0; k < KindCount; ++k) {
            if (o[QLatin1String(KindKey(static_cast<EventKind>(k)))].toInt() !=
                counts[static_cast<size_t>(k)])
                return false;
        }
        return o[u"total"_s].toInt() == Total(counts);
    };
    QVERIFY(same(root[u"totals"_s].toObject(), stats.totals));
    const QJsonArray rows = root[u"rows"_s].toArray();
    // Has to come before the loop, which uses the index of a JSON row in stats.days.
    QCOMPARE(rows.size(), qsizetype(stats.days.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        const DayCounts &day = stats.days[static_cast<size_t>(i)];
        QCOMPARE(row[u"key"_s].toString(), day.date.toString(Qt::ISODate));
        QVERIFY2(same(row, day.counts), qPrintable(row[u"key"_s].toString()));
    }
    // Spells out one member name and count, so that the check does not rest on KindKey alone.
    QCOMPARE(rows[0].toObject()[u"alarms"_s].toInt(), 2);
}

void TestStatsCli::sourcesMostFirst()
{
    Run r = run({u"in.mes"_s, u"--by"_s, u"rpu"_s, u"--format"_s, u"csv"_s});
    QCOMPARE(r.exitCode, 0);
    // Both have one event, so the key order decides. The empty string follows the last line end.
    QCOMPARE(r.out.split(u"\r\n"_s).mid(1),
             QStringList({u"РПУ2;0;1;0;0;0;0;1"_s, u"РПУ3;0;0;1;0;0;0;1"_s, QString()}));
    // Object 17 with 3 events comes before objects 3 and 5, whose keys are smaller; the type below
    // likewise leads with 3 events.
    r = run({u"in.mes"_s, u"--by"_s, u"object"_s, u"--format"_s, u"csv"_s});
    QCOMPARE(r.out.split(u"\r\n"_s).value(1), u"объект17;1;0;0;0;2;0;3"_s);
    r = run({u"in.mes"_s, u"--by"_s, u"type"_s, u"--format"_s, u"csv"_s});
    QCOMPARE(r.out.split(u"\r\n"_s).value(1), u"Тревога ШС;3;0;0;0;0;0;3"_s);
}

void TestStatsCli::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Exit code 2 stands for wrong arguments, 1 for a log that is not there.
    QTest::newRow("unknown --by") << QStringList{u"in.mes"_s, u"--by"_s, u"week"_s} << 2
                                  << u"Неизвестное значение --by «week»"_s;
    QTest::newRow("unknown --format") << QStringList{u"in.mes"_s, u"--format"_s, u"xml"_s} << 2
                                      << u"Неизвестное значение --format «xml»"_s;
    QTest::newRow("--by without value")
        << QStringList{u"in.mes"_s, u"--by"_s} << 2 << u"не указано значение"_s;
    QTest::newRow("no file") << QStringList{} << 2 << u"Укажите один файл журнала"_s;
    QTest::newRow("two files") << QStringList{u"in.mes"_s, u"in.mes"_s} << 2
                               << u"Укажите один файл журнала"_s;
    QTest::newRow("missing file") << QStringList{u"nothing.mes"_s} << 1 << u"nothing.mes"_s;
}

void TestStatsCli::failures()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run r = run(args);
    QCOMPARE(r.exitCode, exitCode);
    // On failure, standard output must stay empty, so that a redirected result never holds an
    // error text.
    QCOMPARE(r.out, QString());
    // Only a part of the message is compared; on a mismatch the whole error output is shown.
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(TestStatsCli)
#include "tst_statscli.moc"
