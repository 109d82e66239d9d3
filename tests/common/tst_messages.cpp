// The messages the layers below the window word (files, the archive, the port, the filter), in
// the language shown when they are made: English with no Cyrillic, and Russian exactly as always.
#include "link/LinkFixtures.h"
#include "support/TestFiles.h"

#include "archive/ArchiveLock.h"
#include "archive/ArchiveMerge.h"
#include "archive/SaveSync.h"
#include "archive/SettingsFile.h"
#include "archive/SyncAnalysis.h"
#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "common/UiLanguage.h"
#include "files/LogFile.h"
#include "filter/FilterEngine.h"
#include "link/SerialBytePort.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The bounds take in the Cyrillic and Cyrillic Supplement blocks, U+0400 to U+052F. An empty text
// has no such letter and gives false.
bool hasCyrillic(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x052F; });
}

// The message of what fails, whether it is thrown or returned.
QString messageOf(const std::function<QString()> &make)
{
    // Only an ActionError is turned into text; another exception leaves the helper. A maker that
    // ends without throwing hands over its returned string, so one row format serves both kinds of
    // failure.
    try {
        return make();
    } catch (const ActionError &e) {
        return e.message();
    }
}

// Six '*' end six fields, the last two empty, so a table keeps the line as it is. It is encoded
// here because log files and table cells hold Windows-1251 bytes.
const QByteArray EventLine = Cp1251::encode(u"05.03.07*09:00:00*Включение питания:*пульт***");

} // namespace

using Make = std::function<QString()>;
Q_DECLARE_METATYPE(Make)

class TestMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void messages_data();
    void messages();
    void counts_data();
    void counts();
    void reception_data();
    void reception();

private:
    // Members are destroyed in reverse order of declaration: m_held goes first, while the folder
    // it locks still exists, and this directory, removed with its contents, goes last. Moving it
    // below m_held would turn that round.
    QTemporaryDir m_dir;
    QString m_log;    // a log file of one event
    QString m_notLog; // a file whose second line is too short for an event
    QString m_badSettings;
    QString m_negative; // a log whose count is negative, named with a placeholder's sign
    // Held for the whole test: a second lock of its folder is refused.
    std::unique_ptr<ArchiveLock> m_held;
};

// QtTest runs this once before the first data function, so messages_data() finds the paths filled
// in and the files written. A failed check here keeps the test functions from running without
// their fixtures.
void TestMessages::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_log = m_dir.filePath(u"log.mes"_s);
    QVERIFY(writeFile(m_log, logFileBytes({EventLine})));
    m_notLog = m_dir.filePath(u"short.mes"_s);
    QVERIFY(writeFile(m_notLog, "1\r\nabc\r\n"));
    // If the number were filled in by a second arg() call after the name, this name's own %2 would
    // be replaced as well and read "minus-5.mes".
    m_negative = m_dir.filePath(u"minus%2.mes"_s);
    QVERIFY(writeFile(m_negative, "-5\r\n" + EventLine + "\r\n"));
    m_badSettings = m_dir.filePath(u"Settings.set"_s);
    QVERIFY(writeFile(m_badSettings, "30\r\n"));
    QVERIFY(QDir(m_dir.path()).mkdir(u"locked"_s));
    // An empty refusal means that the lock was obtained; without it the "archive lock" row would
    // find the folder free. The folder is a separate one, apart from the log files the other rows
    // use.
    m_held = std::make_unique<ArchiveLock>(m_dir.filePath(u"locked"_s), 0);
    QVERIFY(m_held->refusal().isEmpty());
}

// QtTest calls this after every row, also after a check that failed and returned early while
// English was in force, so the next row starts in Russian again.
void TestMessages::cleanup()
{
    UseUiLanguage(UiLanguage::Russian);
}

// Each message: how it is made, the Russian text (whole, or its start and end around the
// system's reason, which Qt words), and the English text's start.
void TestMessages::messages_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("russianStart");
    QTest::addColumn<QString>("russianEnd");
    QTest::addColumn<QString>("englishStart");

    // The makers run after this function has returned, so they capture copies of these locals; a
    // captured reference would dangle by then.
    const QString dir = m_dir.path();
    const QString log = m_log;
    const QString notLog = m_notLog;
    EventTable none;
    QTest::newRow("open a folder")
        << Make([dir] {
               EventTable events, report;
               return OpenLogFile(dir, events, report).message;
           })
        << u"Не удается прочитать файл «%1»: это папка, а не файл."_s.arg(native(dir)) << QString()
        << u"Cannot read the file \"%1\": it is a folder, not a file."_s.arg(native(dir));
    QTest::newRow("open no log")
        << Make([notLog] {
               EventTable events, report;
               return OpenLogFile(notLog, events, report).message;
           })
        << u"Файл «%1» не является журналом событий: его вторая строка короче 9 символов. "
           u"Выберите файл журнала событий (*.mes)."_s.arg(native(notLog))
        << QString()
        << u"File \"%1\" is not an event log: its second line is shorter than 9 characters."_s.arg(
               native(notLog));
    // The name is the file's own: a "%2" in it is no place for the number.
    const QString negative = m_negative;
    // The expected text is built with a single arg(), so the %2 in the name stays in it literally
    // and the -5 is plain text.
    QTest::newRow("name with a percent sign")
        << Make([negative] {
               EventTable events, report;
               return OpenLogFile(negative, events, report).message;
           })
        << u"Файл «%1» поврежден: в первой строке отрицательное число событий (-5)."_s.arg(
               native(negative))
        << QString()
        << u"File \"%1\" is damaged: its first line holds a negative number of events (-5)."_s.arg(
               native(negative));
    QTest::newRow("opened") << Make([log] {
        EventTable events, report;
        return OpenLogFile(log, events, report).status;
    }) << u"Чтение журнала из файла (log.mes) завершено."_s
                            << QString() << u"Reading the log from the file (log.mes) finished."_s;
    // WriteLogFile reports by throwing. The empty string is returned only if it did not throw, and
    // then fails the comparison with the expected text.
    QTest::newRow("save over a folder")
        << Make([dir, none] {
               WriteLogFile(dir, none);
               return QString();
           })
        << u"Не удается записать файл «%1»: это папка, а не файл."_s.arg(native(dir)) << QString()
        << u"Cannot write the file \"%1\": it is a folder, not a file."_s.arg(native(dir));
    // The parent folder does not exist, so creating the file fails with a reason worded by the
    // system; it falls between the start and the end given below.
    const QString lost = m_dir.filePath(u"no folder/log.mes"_s);
    QTest::newRow("save in no folder") << Make([lost, none] {
        WriteLogFile(lost, none);
        return QString();
    }) << u"Не удается создать файл «%1»: "_s.arg(native(lost))
                                       << u". Выберите другую папку или проверьте права доступа."_s
                                       << u"Cannot create the file \"%1\": "_s.arg(native(lost));
    const QString locked = m_dir.filePath(u"locked"_s);
    // m_held still has the folder locked, so this second, short-lived lock is refused on each of
    // the three calls. Both paths go into one arg() call, which fills the two places in a single
    // pass and leaves a percent sign in a path alone.
    QTest::newRow("archive lock")
        << Make([locked] { return ArchiveLock(locked, 0).refusal(); })
        << u"Архив «%1» сейчас обновляет другая программа (другое окно Sobytex-LK или "
           u"sobytex-lk-cli sync). Архив не изменен: повторите синхронизацию через несколько "
           u"секунд. Если никакая другая программа архив не обновляет, удалите файл «%2»."_s.arg(
               native(ArchivePath(locked)), native(ArchiveLock::lockPath(locked)))
        << QString()
        << u"Archive \"%1\" is being updated by another program"_s.arg(native(ArchivePath(locked)));
    // The function itself is handed over, not its result, so each call words the question in the
    // language in force at that moment.
    QTest::newRow("sync question")
        << Make(SyncStartQuestion)
        << u"Укажите файл, на основе данных которого будут сохранены текущие события в "
           u"хронологическом порядке в соответствии с настройками из меню 'Сервис'. Продолжить "
           u"процедуру сохранения с текущими настройками? "_s
        << QString() << u"Choose the file together with whose data"_s;
    QTest::newRow("sync gap question")
        << Make(SyncGapQuestion)
        << u"Внимание! Синхронизируемые пакеты событий не имеют общей границы. События будут "
           u"синхронизированы с временным разрывом. Продожить?"_s
        << QString() << u"Attention! The sets of events being synchronised share no boundary."_s;
    QTest::newRow("sync refusal")
        << Make([] { return SyncRefusal(2); })
        << u"Архивный файл не обновлен, т.к. все события на вкладке 'Содержимое журнала' "
           u"содержатся в указанном файле."_s
        << QString()
        << u"The archive file was not updated, as all the events on the 'Log contents' tab are in "
           u"the chosen file."_s;
    const QString settings = m_badSettings;
    QTest::newRow("settings file")
        << Make([settings] { return LoadSettingsFile(settings).problem; })
        << u"Файл настроек «%1» не прочитан: в нем меньше двух строк. Действуют настройки по "
           u"умолчанию (366 дней, *.doc); файл будет перезаписан, когда вы нажмете OK в окне "
           u"«Общие настройки»."_s.arg(native(settings))
        << QString()
        << u"Settings file \"%1\" not read: it has fewer than two lines. The default settings "
           u"apply (366 days, *.doc); the file will be rewritten"_s.arg(native(settings));
    const QString device = u"/nonexistent-sobytex/ttyUSB3"_s;
    QTest::newRow("port failure")
        << Make([device] {
               return SerialBytePort(SerialBytePort::Settings{device, 4800}).open();
           })
        << u"Не удалось открыть порт %1: "_s.arg(device)
        << u". Проверьте, что адаптер подключен и в списке выбран верный порт."_s
        << u"Could not open port %1: "_s.arg(device);
}

// Makes the message in Russian, in English and in Russian again. The first making relies on
// Russian being in force at the start, which cleanup() restores after earlier rows.
void TestMessages::messages()
{
    QFETCH(Make, make);
    QFETCH(QString, russianStart);
    QFETCH(QString, russianEnd);
    QFETCH(QString, englishStart);

    const QString russian = messageOf(make);
    if (russianEnd.isEmpty()) {
        QCOMPARE(russian, russianStart);
    } else {
        QVERIFY2(russian.startsWith(russianStart) && russian.endsWith(russianEnd),
                 qPrintable(russian));
    }

    // Qt's own reasons (a file's, a port's) come in English too.
    UseUiLanguage(UiLanguage::English);
    const QString english = messageOf(make);
    // The check covers the whole message, paths and system reasons included, so a temporary
    // directory with Cyrillic letters in its path would fail it too.
    QVERIFY2(!hasCyrillic(english), qPrintable(english));
    QVERIFY2(english.startsWith(englishStart), qPrintable(english));

    // And back: the same Russian as before the switch.
    UseUiLanguage(UiLanguage::Russian);
    const QString again = messageOf(make);
    if (russianEnd.isEmpty())
        QCOMPARE(again, russian);
    else
        QVERIFY2(again.startsWith(russianStart) && again.endsWith(russianEnd), qPrintable(again));
}

// Counted texts: the filter's status keeps "событий" whatever the number in Russian; English
// takes the number's form.
void TestMessages::counts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");
    // Only the first element spells out std::pair; the braces after it convert to that type. 21
    // ends in 1 yet takes the plural in English, so a rule that looked at the last digit alone
    // would show.
    for (const auto &[n, english] : {std::pair{0, "0 events"},
                                     {1, "1 event"},
                                     {2, "2 events"},
                                     {5, "5 events"},
                                     {11, "11 events"},
                                     {21, "21 events"}}) {
        QTest::addRow("%d", n) << n << u"После фильтрации найдено %1 событий"_s.arg(n)
                               << QString::fromLatin1(english) + u" found by the filter"_s;
    }
}

void TestMessages::counts()
{
    QFETCH(int, n);
    QFETCH(QString, russian);
    QFETCH(QString, english);
    // A report holds its events from row 1; with none it holds a copy of the headings.
    EventTable report;
    // Drops the blank numbered rows a new table has and leaves the headings. For n = 2 the table
    // then ends with three rows; for n = 0 it has two, the second a copy of the first, which
    // FoundCount() must not count.
    report.setRowCount(1);
    if (n == 0)
        report.appendEventLine(report.eventLine(0));
    for (int i = 0; i < n; ++i)
        report.appendEventLine(EventLine);
    QCOMPARE(FoundCount(report), n);
    QCOMPARE(FoundStatus(report), russian);
    UseUiLanguage(UiLanguage::English);
    QCOMPARE(FoundStatus(report), english);
}

// What a reception says in the status line and its message box, from the reception's own thread
// function: in English, with the number's form, and in Russian as always.
void TestMessages::reception_data()
{
    QTest::addColumn<int>("events"); // -1: the panel never answers
    QTest::addColumn<QStringList>("russian");
    QTest::addColumn<QStringList>("english");
    QTest::newRow("no answer")
        << -1
        << QStringList{u"status Выполняется процесс передачи журнала в ПК. Ждите..."_s,
                       u"status Передача журнала прервана. Нет ответа от Р-470."_s,
                       u"message Нет передачи от Ровен-470 ЛК."_s}
        << QStringList{u"status The log is being transferred to the PC. Please wait..."_s,
                       u"status The log transfer was interrupted. No answer from the R-470."_s,
                       u"message No transfer from the Roven-470-LK."_s};
    // 1 and 21 separate the number's forms: in English the message says "1 event" and "21 events",
    // while the status puts the bare number after a colon and needs no form.
    for (int n : {1, 21}) {
        QTest::addRow("%d received", n)
            << n
            << QStringList{u"status Выполняется процесс передачи журнала в ПК. Ждите..."_s,
                           u"status Прием журнала событий успешно завершен. Количество событий "
                           u"%1."_s.arg(n),
                           u"message Прием журнала событий успешно завершен. Всего %1 событий."_s
                               .arg(n)}
            << QStringList{u"status The log is being transferred to the PC. Please wait..."_s,
                           u"status The event log was received successfully. Number of events: "
                           u"%1."_s.arg(n),
                           u"message The event log was received successfully. %1 in all."_s.arg(
                               n == 1 ? u"1 event"_s : u"%1 events"_s.arg(n))};
    }
}

void TestMessages::reception()
{
    QFETCH(int, events);
    QFETCH(QStringList, russian);
    QFETCH(QStringList, english);
    // Each call builds a new log, port and view, so the second run, in English, does not see the
    // lines of the first. The log is declared first because the port and the view are built on it.
    const auto said = [events] {
        QStringList log;
        LinkFixtures::ScriptPort port(log);
        LinkFixtures::RecordingView view(log);
        // The second argument is one plus the events in tens, rounded up: 1 event gives 2 and 21
        // give 4. Without any frames the port stays silent, which is the "no answer" case.
        if (events >= 0)
            port.frames(LinkFixtures::rawWithCount(events), 1 + (events + 9) / 10);
        ReceptionThread thread(port, view, 0);
        // receive() is called directly instead of starting the thread, so it has finished when the
        // log is read and no waiting is needed.
        thread.receive();
        QStringList texts;
        for (const QString &line : log) {
            if (line.startsWith(u"status "_s) || line.startsWith(u"message "_s))
                texts << line;
        }
        return texts;
    };
    QCOMPARE(said(), russian);
    UseUiLanguage(UiLanguage::English);
    QCOMPARE(said(), english);
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
