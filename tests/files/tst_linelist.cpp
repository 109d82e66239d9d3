/*
 * Checks how bytes are cut into lines, by LineList on a whole text and by LineReader on a file
 * read in blocks. LineList is first compared with lines written out by hand and then serves as the
 * reference for LineReader, so a changed splitting rule should be settled in lineEnds() first. CR
 * LF, a lone CR and a lone LF each end a line, and a NUL ends the text. The last test covers
 * system error reasons placed inside a message.
 */
#include "common/ActionError.h"
#include "files/FileIo.h"
#include "files/LineList.h"
#include "files/LineReader.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A text's lines, all at once (LineList) and a block at a time (LineReader).
class TestLineList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineEnds_data();
    void lineEnds();
    void readerSplitsLikeLineList_data();
    void readerSplitsLikeLineList();
    void systemReasonInsideASentence_data();
    void systemReasonInsideASentence();

private:
    QTemporaryDir m_dir;
};

void TestLineList::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << QByteArray("1\r\na\r\n") << QStringList{u"1"_s, u"a"_s};
    // The second CR LF yields an empty line, and the final "d" counts as a line although nothing
    // ends it.
    QTest::newRow("cr lf mixed") << QByteArray("a\rb\nc\r\n\r\nd")
                                 << QStringList{u"a"_s, u"b"_s, u"c"_s, u""_s, u"d"_s};
    // The explicit length carries the bytes behind the first NUL, which the plain C string
    // constructor would drop.
    QTest::newRow("nul ends text")
        << QByteArray("a\r\nb\0c\r\nd", 10) << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("empty") << QByteArray() << QStringList{};
    // Only CR followed by LF is a pair; in the reverse order each ends a line, leaving an empty
    // one between.
    QTest::newRow("lf cr is two ends")
        << QByteArray("a\n\rb") << QStringList{u"a"_s, u""_s, u"b"_s};
}

void TestLineList::lineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const LineList list = LineList::fromBytes(bytes);
    QStringList got;
    for (int i = 0; i < list.count(); ++i)
        got << list.text(i);
    QCOMPARE(got, lines);
    // Writing back does not restore the source bytes: every line gets CR LF, also a last line that
    // had no end.
    QByteArray expected;
    for (const QString &l : lines)
        expected += l.toLatin1() + "\r\n";
    QCOMPARE(list.toBytes(), expected);
}

void TestLineList::readerSplitsLikeLineList_data()
{
    // The reader works in blocks of 1 MiB; these texts put line ends on and across the seams.
    constexpr qsizetype Block = 1 << 20;
    // One byte short of a block, so the first byte appended is the last of block one and the
    // second opens block two.
    const QByteArray a(Block - 1, 'a');
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("small") << QByteArray("1\r\nx\ry\n\nz");
    QTest::newRow("CR LF across the seam") << a + "\r\nnext\r\n";
    QTest::newRow("lone CR at the seam") << a + "\rnext";
    QTest::newRow("CR last byte of the file") << a + "\r";
    QTest::newRow("LF at the seam") << a + "\n\nlast";
    // The long line starts at offset 3 and ends at 2 * Block + 10, so it reaches into a third
    // block.
    QTest::newRow("line over two blocks") << "1\r\n" + QByteArray(2 * Block + 7, 'b') + "\r\nend";
    QTest::newRow("NUL in the second block") << a + "\r\nmore" + QByteArray(1, '\0') + "hidden\r\n";
    QTest::newRow("NUL starts a line") << QByteArray("x\r\n\0y", 6);
    QByteArray many;
    // Ends rotate by i % 3, giving "0\r\n1\n2\r3\r\n" and so on. The text is 368,890 bytes, less
    // than one block, so it tests many short lines rather than seams.
    for (int i = 0; i < 60000; ++i)
        many += QByteArray::number(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    QTest::newRow("many mixed ends") << many;
}

void TestLineList::readerSplitsLikeLineList()
{
    QFETCH(QByteArray, bytes);
    const QString file = m_dir.filePath(QStringLiteral("lines.txt"));
    QVERIFY(writeFile(file, bytes));
    const LineList expected = LineList::fromBytes(bytes);
    LineReader reader(file);
    int i = 0;
    // The loop stops at an empty optional; an empty line is a present value of length zero and
    // does not stop it.
    while (const std::optional<QByteArrayView> line = reader.next()) {
        QVERIFY2(i < expected.count(), "more lines than the whole text has");
        QCOMPARE(*line, expected.line(i));
        ++i;
    }
    // Catches a reader that stops early, which the comparisons inside the loop cannot see. Asking
    // once more must still report the end.
    QCOMPARE(i, expected.count());
    QVERIFY(!reader.next());
}

// Provides a main() without an application object. It needs only the class declaration, so member
// bodies may follow it.
QTEST_APPLESS_MAIN(TestLineList)
void TestLineList::systemReasonInsideASentence_data()
{
    // Windows ends its texts with a full stop, Qt's own and Linux's do not: the message adds one.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("shown");
    QTest::newRow("windows") << u"The system cannot find the file specified.\r\n"_s
                             << u"The system cannot find the file specified"_s;
    QTest::newRow("linux") << u"Файл или каталог не существует"_s
                           << u"Файл или каталог не существует"_s;
    // A mixed tail of stops and spaces is removed as a whole, not just its last character.
    QTest::newRow("several stops") << u"Отказано в доступе.. "_s << u"Отказано в доступе"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestLineList::systemReasonInsideASentence()
{
    QFETCH(QString, reason);
    QFETCH(QString, shown);
    QCOMPARE(SystemReason(reason), shown);
    // A file that cannot be opened: one full stop after the reason, whatever the system says.
    QFile missing(m_dir.filePath(u"нет.mes"_s));
    try {
        // Must throw, since the file was never created; the QFAIL below is reached only if it
        // returns.
        OpenForReading(missing, missing.fileName());
        QFAIL("a missing file opened");
    } catch (const ActionError &e) {
        QVERIFY2(e.message().endsWith(u"."_s) && !e.message().endsWith(u".."_s),
                 qPrintable(e.message()));
    }
}

#include "tst_linelist.moc"
