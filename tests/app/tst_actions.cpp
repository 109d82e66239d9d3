// The window's handlers with the real actions behind them: downloads from the simulated panel,
// stop, closing, save and open, filter, settings and synchronisation, each answered by script.
#include "support/FindWidget.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "app/ElidingLabel.h"
#include "app/HelpWindow.h"
#include "app/Main.h"
#include "app/PortComboBox.h"
#include "app/StatsWindow.h"
#include "archive/ArchiveMerge.h"
#include "archive/SaveSync.h"
#include "archive/Settings.h"
#include "common/ActionError.h"
#include "common/Cp1251.h"
#include "common/EventTable.h"
#include "common/EventVocabulary.h"
#include "files/LogFormat.h"
#include "filter/CriteriaPanel.h"
#include "link/BytePort.h"
#include "link/WireFormat.h"
#include "sim/DemoLog.h"
#include "sim/SimulatedPanelPort.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr int DemoEvents = 25;
const QString Unsaved = u"question: На вкладке 'Содержимое журнала' есть несохраненные события. "
                        u"Продолжить процедуру выхода из программы с записью их на диск? "_s;
const QString Success = u"Прием журнала событий успешно завершен. Количество событий 25."_s;
const QString SuccessMessage =
    u"message: Прием журнала событий успешно завершен. Всего 25 событий."_s;

// Passes everything to the port it wraps and counts the closes, which outlive the port.
class WatchedPort : public BytePort {
public:
    WatchedPort(std::unique_ptr<BytePort> port, std::shared_ptr<std::atomic<int>> closes)
        : m_port(std::move(port)), m_closes(std::move(closes))
    {
    }
    QString open() override { return m_port->open(); }
    void purge() override { m_port->purge(); }
    std::optional<quint8> readByte() override { return m_port->readByte(); }
    void writeByte(quint8 byte) override { m_port->writeByte(byte); }
    void close() override
    {
        ++*m_closes;
        m_port->close();
    }

private:
    std::unique_ptr<BytePort> m_port;
    std::shared_ptr<std::atomic<int>> m_closes;
};

// A line on which the panel never answers.
class SilentPort : public BytePort {
public:
    void purge() override {}
    std::optional<quint8> readByte() override { return std::nullopt; }
    void writeByte(quint8) override {}
    void close() override {}
};

// Keeps the line silent until released, so that a reception runs until a test lets it end. Each
// silent read takes a while, so the panel's search budget outlasts any test.
class HeldPort : public BytePort {
public:
    HeldPort(std::unique_ptr<BytePort> port, std::shared_ptr<std::atomic<bool>> released)
        : m_port(std::move(port)), m_released(std::move(released))
    {
    }
    QString open() override { return m_port->open(); }
    void purge() override { m_port->purge(); }
    std::optional<quint8> readByte() override
    {
        if (*m_released)
            return m_port->readByte();
        QThread::msleep(40);
        return std::nullopt;
    }
    void writeByte(quint8 byte) override { m_port->writeByte(byte); }
    void close() override { m_port->close(); }

private:
    std::unique_ptr<BytePort> m_port;
    std::shared_ptr<std::atomic<bool>> m_released;
};

// The window as the program starts it, with the settings folder in a temporary folder and the
// simulated panel behind every port entry.
struct Window {
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    MainWindow form{prompts, QDate(2007, 3, 15)};
    QTemporaryDir settingsDir;
    ArchiveSettingsDialog *settings =
        new ArchiveSettingsDialog(&form, form.settingsState(), prompts, settingsDir.path());
    PanelSimulator::Options panel;
    bool silent = false;
    int events = DemoEvents;
    std::shared_ptr<std::atomic<int>> closes = std::make_shared<std::atomic<int>>(0);
    QList<int> bauds;
    std::shared_ptr<std::atomic<bool>> released; // when set, the panel waits for it

    Window()
    {
        settings->setHelpHook([this](int topic) { form.showHelpTopic(topic, settings); });
        form.setSettingsDialog(settings);
        form.setReceptionPause(1);
        form.setPortFactory([this](const PortEntry &, int baud) -> std::unique_ptr<BytePort> {
            bauds << baud;
            std::unique_ptr<BytePort> port;
            if (silent)
                port = std::make_unique<SilentPort>();
            else
                port = std::make_unique<SimulatedPanelPort>(
                    DemoLog::make(DemoLog::DefaultSeed, events,
                                  QDateTime(QDate(2007, 3, 14), QTime(18, 0))),
                    panel, 5);
            if (released)
                port = std::make_unique<HeldPort>(std::move(port), released);
            return std::make_unique<WatchedPort>(std::move(port), closes);
        });
    }

    // A reception whose panel stays silent until endReception().
    void startHeldReception()
    {
        released = std::make_shared<std::atomic<bool>>(false);
        childNamed<QPushButton>(form, "ReadButton")->click();
        QVERIFY(form.receptionRunning());
    }
    // Lets the panel answer and handles the window's events until the reception has ended.
    void endReception()
    {
        *released = true;
        QTRY_VERIFY_WITH_TIMEOUT(!form.receptionRunning(), 20000);
    }

    void open(const QString &path)
    {
        prompts.files.prepend(path);
        childNamed<QPushButton>(form, "LoadButton")->click();
    }

    QList<QByteArray> eventLines() const
    {
        QList<QByteArray> lines;
        for (int r = 1; r < form.events().rowCount(); ++r)
            lines << form.events().eventLine(r).toByteArray();
        return lines;
    }

    // A whole reception, until its thread has ended.
    void download()
    {
        childNamed<QPushButton>(form, "ReadButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!form.receptionRunning(), 20000);
        QApplication::processEvents();
    }

    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < EventTable::ColumnCount; ++c)
            cells << form.events().cell(c, r);
        return cells;
    }
};

// The event lines of a log file, without its count line.
QList<QByteArray> logLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines)
        line.chop(1); // CR
    return lines.mid(1);
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> folderBytes(const QString &dir)
{
    QMap<QString, QByteArray> out;
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        out.insert(name, readFile(QDir(dir).filePath(name)));
    return out;
}

// count distinct events, one a second from 1 June 2006, long before the simulated panel's.
QList<QByteArray> oldEvents(int count)
{
    QList<QByteArray> lines;
    const QDateTime start(QDate(2006, 6, 1), QTime(0, 0));
    for (int i = 0; i < count; ++i) {
        const QDateTime t = start.addSecs(i);
        lines << Cp1251::encode(t.toString(u"dd.MM.yy*HH:mm:ss"_s) +
                                u"*Тревога *объект 1*Тревога ШС:%1*пульт*"_s.arg(i % 96 + 1));
    }
    return lines;
}

// A help window lies wholly on the screen, beside the window that asked for it wherever the
// screen has room for it there.
void verifyBeside(const QRect &help, const QRect &asker, const QRect &screen)
{
    QVERIFY2(screen.contains(help), qPrintable(u"help %1,%2 %3x%4 off the screen"_s.arg(help.x())
                                                   .arg(help.y())
                                                   .arg(help.width())
                                                   .arg(help.height())));
    const bool room = screen.right() - asker.right() >= help.width() ||
                      asker.left() - screen.left() >= help.width();
    if (room) {
        QVERIFY(!help.intersects(asker));
        QVERIFY(qAbs(help.left() - asker.right()) <= 8 || qAbs(asker.left() - help.right()) <= 8);
    }
    QVERIFY(help.top() <= asker.bottom() && help.bottom() >= asker.top()); // level with it
}

// An event of 5 March 2007 at 10:00 plus the given seconds, as a log file holds it.
QByteArray eventAt(int second)
{
    return Cp1251::encode(u"05.03.07*10:%1:%2*Тревога *объект 1*Тревога ШС:1*пульт*"_s
                              .arg(second / 60, 2, 10, QLatin1Char('0'))
                              .arg(second % 60, 2, 10, QLatin1Char('0')));
}

// A file to be read, laid out in dir as the situation wants it: its path.
QString inputFor(const QString &situation, const QString &dir, const QByteArray &bytes)
{
    QString file = QDir(dir).filePath(u"in.mes"_s);
    if (situation == u"folder"_s) {
        QDir(dir).mkdir(u"in.mes"_s);
    } else if (situation == u"long"_s) {
        file = QDir(dir).filePath(QString(300, u'a') + u".mes"_s);
    } else if (situation == u"locked"_s) {
        QDir(dir).mkdir(u"locked"_s);
        file = QDir(dir).filePath(u"locked/in.mes"_s);
        if (!writeFile(file, bytes))
            return {};
    } else if (situation != u"missing"_s) {
        if (!writeFile(file, bytes))
            return {};
    }
    return file;
}

// Runs work as an ordinary user would, the folder "locked" of dir closed to it; false where
// that cannot be arranged.
bool asLockedOut(const QString &dir, const std::function<void()> &work)
{
#ifdef Q_OS_UNIX
    const QByteArray locked = QFile::encodeName(QDir(dir).filePath(u"locked"_s));
    const bool root = geteuid() == 0;
    // The superuser passes every permission: the work runs as "nobody", which may enter the
    // test's folder but not "locked".
    if (::chmod(QFile::encodeName(dir).constData(), 0755) != 0 ||
        ::chmod(locked.constData(), root ? 0700 : 0) != 0)
        return false;
    if (root && seteuid(65534) != 0)
        return false;
    work();
    if (root && seteuid(0) != 0)
        return false;
    return ::chmod(locked.constData(), 0700) == 0;
#else
    Q_UNUSED(dir);
    Q_UNUSED(work);
    return false;
#endif
}

} // namespace

class TestActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void portListEndsWithTheSimulatedPanel();
    void downloadFillsTheTable();
    void sourceFieldNamesWhatTheTableHolds();
    void downloadTwice();
    void noAnswer();
    void partialTransfer();
    void stopDuringTransfer();
    void closingStopsTheReception();
    void portThatCannotBeMadeLeavesTheWindowIdle();
    void closingQuestion();
    void closingSaveCancelledKeepsTheWindow();
    void closingAfterSaveAndAfterOpen();
    void closingAfterALogRefusedOverItsReport();
    void secondSaveOfTheDayAsks();
    void savesAskBeforeReplacing_data();
    void savesAskBeforeReplacing();
    void saveMakesSureOfBothFilesFirst_data();
    void saveMakesSureOfBothFilesFirst();
    void saveAndOpenRoundTrip();
    void openRefusesForeignFile();
    void openingALargeFileShowsProgress();
    void openSaysWhatItCannotTake_data();
    void openSaysWhatItCannotTake();
    void synchronisationSaysWhatItCannotTake_data();
    void synchronisationSaysWhatItCannotTake();
    void filesThatTheProgramWritesOpenWithoutAWord();
    void errorBoxKeepsTheWindowUsable();
    void filterFillsTheReport();
    void filterErrorKeepsTheReport();
    void settingsDialogAndItsHelp();
    void synchronisationWritesTheArchive();
    void synchronisationBesideAnArchiveAsks_data();
    void synchronisationBesideAnArchiveAsks();
    void synchronisationRewritesAReportOutOfStep();
    void synchronisationReadsTheTableAfterItsDialogs_data();
    void synchronisationReadsTheTableAfterItsDialogs();
    void savingReadsTheTableAfterItsDialog_data();
    void savingReadsTheTableAfterItsDialog();
    void openMeetsTheReceptionEnd_data();
    void openMeetsTheReceptionEnd();
    void dialogsWithoutTablesMeetTheReceptionEnd();
    void screenshots();
};

void TestActions::portListEndsWithTheSimulatedPanel()
{
    Window w;
    PortComboBox *ports = childNamed<PortComboBox>(w.form, "PortNumber");
    QVERIFY(ports->count() >= 11);
    QCOMPARE(ports->itemText(0), u"com 1"_s);
    QCOMPARE(ports->itemText(9), u"com 10"_s);
    QCOMPARE(ports->itemText(ports->count() - 1), u"Имитатор прибора (демонстрация)"_s);
    QCOMPARE(w.form.portEntries().size(), ports->count());

    // Refreshing keeps the chosen port chosen.
    ports->setCurrentIndex(ports->count() - 1);
    w.form.refreshPorts();
    QCOMPARE(ports->currentText(), u"Имитатор прибора (демонстрация)"_s);
    ports->setCurrentIndex(4);
    w.form.refreshPorts();
    QCOMPARE(ports->currentText(), u"com 5"_s);
}

// The status bar's lasting field says where the table came from, how many events it holds and
// their period, whatever the status line says meanwhile.
void TestActions::sourceFieldNamesWhatTheTableHolds()
{
    QTemporaryDir dir;
    Window w;
    QCOMPARE(w.form.sourceText(), QString());
    const QDateTime before = QDateTime::currentDateTime();
    w.download();
    const QString first = w.row(1).at(1).trimmed();
    const QString last = w.row(DemoEvents).at(1).trimmed();
    const QString tail = u" · 25 событий · %1 – %2"_s.arg(first, last);
    const QRegularExpressionMatch m =
        QRegularExpression(u"^Прибор, считан (\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d)(.*)$"_s)
            .match(w.form.sourceText());
    QVERIFY2(m.hasMatch(), qPrintable(w.form.sourceText()));
    const QDateTime ended = QDateTime::fromString(m.captured(1), u"dd.MM.yyyy HH:mm"_s);
    QVERIFY(ended.secsTo(before) < 60 && before.secsTo(ended) < 120);
    QCOMPARE(m.captured(2), tail);

    // A filter changes the status line, not the field.
    childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(1);
    childNamed<QCheckBox>(w.form, "ByEvent")->click();
    childNamed<QCheckBox>(w.form, "Alarm")->setChecked(true);
    childNamed<QPushButton>(w.form, "RunSearch")->click();
    QVERIFY2(w.form.statusText().startsWith(u"После фильтрации"_s),
             qPrintable(w.form.statusText()));
    QVERIFY(w.form.sourceText().startsWith(u"Прибор, считан "_s));

    const QString path = dir.filePath(u"объект 12.mes"_s);
    w.prompts.files = {path};
    childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(0);
    childNamed<QPushButton>(w.form, "SaveButton")->click();
    QVERIFY(w.form.logSaved());
    w.open(path);
    QCOMPARE(w.form.sourceText(), u"объект 12.mes"_s + tail);

    // In a narrow window the status line keeps its whole text; the field gives way, shortened,
    // with its whole text in the tooltip.
    auto *status = childNamed<QLabel>(w.form, "StatusText");
    auto *field = childNamed<ElidingLabel>(w.form, "SourceField");
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    const int wide = w.form.width();
    // Twice the text size in the status bar, as on a small screen at a large text size.
    QFont large = status->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    status->parentWidget()->setFont(large);
    w.form.resize(status->sizeHint().width() + field->sizeHint().width() / 2, w.form.height());
    QTRY_VERIFY(!field->showsAll());
    QTRY_VERIFY2(status->width() >= status->sizeHint().width(), qPrintable(status->text()));
    QVERIFY(!field->showsAll());
    QVERIFY(field->text().endsWith(u'…'));
    QCOMPARE(field->toolTip(), w.form.sourceText());
    status->parentWidget()->setFont(QFont());
    w.form.resize(wide, w.form.height());
    QTRY_VERIFY(field->showsAll());

    // A new download empties the table and the field until its log arrives.
    w.startHeldReception();
    QCOMPARE(w.form.sourceText(), QString());
    w.endReception();
    QVERIFY(w.form.sourceText().startsWith(u"Прибор, считан "_s));
}

void TestActions::downloadFillsTheTable()
{
    Window w;
    childNamed<QComboBox>(w.form, "Speed")->setCurrentIndex(1);
    childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(1);
    auto *bar = childNamed<QProgressBar>(w.form, "pb1");
    QSignalSpy progress(bar, &QProgressBar::valueChanged);
    // What the bar says as it moves: the percentage and the frames received of those expected.
    QStringList barTexts;
    connect(bar, &QProgressBar::valueChanged, &w.form, [&] {
        if (bar->isTextVisible())
            barTexts << bar->text();
    });

    childNamed<QPushButton>(w.form, "ReadButton")->click();
    // At once: the first tab, locked; selectors disabled; both tables emptied.
    QVERIFY(w.form.logFromDevice());
    QCOMPARE(childNamed<QTabWidget>(w.form, "PageControl1")->currentIndex(), 0);
    QVERIFY(w.form.isTabHighlighted(0));
    QVERIFY(!childNamed<QTabWidget>(w.form, "PageControl1")->tabBar()->isEnabled());
    QVERIFY(!childNamed<PortComboBox>(w.form, "PortNumber")->isEnabled());
    QVERIFY(!childNamed<QComboBox>(w.form, "Speed")->isEnabled());
    QVERIFY(childNamed<QPushButton>(w.form, "SaveButton")->isEnabled() &&
            !childNamed<QPushButton>(w.form, "SaveAsButton")->isEnabled());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(w.form.events().rowCount(), 2);
    QCOMPARE(w.form.report().rowCount(), 2);

    QTRY_VERIFY_WITH_TIMEOUT(!w.form.receptionRunning(), 20000);
    QApplication::processEvents();
    QCOMPARE(w.bauds, QList<int>{4800});
    QCOMPARE(w.prompts.take(), QStringList{SuccessMessage});
    QCOMPARE(w.form.statusText(), Success);
    QCOMPARE(*w.closes, 1);

    // The window is idle again.
    QVERIFY(childNamed<QPushButton>(w.form, "ReadButton")->isEnabled());
    QVERIFY(!childNamed<QPushButton>(w.form, "CancelButton")->isEnabled());
    QVERIFY(childNamed<PortComboBox>(w.form, "PortNumber")->isEnabled() &&
            childNamed<QComboBox>(w.form, "Speed")->isEnabled());
    QVERIFY(childNamed<QTabWidget>(w.form, "PageControl1")->tabBar()->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(childNamed<QProgressBar>(w.form, "pb1")->value(), 0);
    // Progress rose frame by frame to 100 and went back to 0.
    QList<int> values;
    for (const QList<QVariant> &call : progress)
        values << call.at(0).toInt();
    QVERIFY(values.contains(100));
    QCOMPARE(values.last(), 0);
    const qsizetype top = values.indexOf(100);
    for (qsizetype i = 1; i <= top; ++i)
        QVERIFY(values.at(i) >= values.at(i - 1));
    QVERIFY(barTexts.size() >= 2);
    const int frames = Frame::countFor(DemoEvents);
    QCOMPARE(barTexts.last(), u"100 % · кадры %1 из %1"_s.arg(frames));
    int received = 0;
    for (const QString &text : barTexts) {
        const QRegularExpressionMatch m =
            QRegularExpression(u"^(\\d+) % · кадры (\\d+) из (\\d+)$"_s).match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        QCOMPARE(m.captured(3).toInt(), frames);
        QCOMPARE(m.captured(1).toInt(), m.captured(2).toInt() * 100 / frames);
        QVERIFY(m.captured(2).toInt() > received);
        received = m.captured(2).toInt();
    }
    QVERIFY(!childNamed<QProgressBar>(w.form, "pb1")->isTextVisible());

    // The events, numbered, oldest first.
    QCOMPARE(w.form.events().rowCount(), DemoEvents + 1);
    QCOMPARE(childNamed<QTableView>(w.form, "StringGrid1")->model()->rowCount(), DemoEvents);
    QCOMPARE(childNamed<QTableView>(w.form, "StringGrid1")->model()->index(0, 0).data().toString(),
             u" 1"_s);
    for (int r = 1; r <= DemoEvents; ++r) {
        const QStringList cells = w.row(r);
        QCOMPARE(cells.at(1).size(), 8);
        QVERIFY2(!cells.at(3).isEmpty() || !cells.at(5).isEmpty(), qPrintable(cells.join(u'|')));
    }
    QVERIFY(!w.form.logSaved());
}

void TestActions::downloadTwice()
{
    Window w;
    w.download();
    const QStringList first = w.row(DemoEvents);
    w.prompts.take();
    w.download();
    QCOMPARE(w.prompts.take(), QStringList{SuccessMessage});
    QCOMPARE(w.form.events().rowCount(), DemoEvents + 1);
    QCOMPARE(w.row(DemoEvents), first);
    QCOMPARE(*w.closes, 2);
    QCOMPARE(w.bauds, (QList<int>{1200, 1200}));
}

void TestActions::noAnswer()
{
    Window w;
    w.silent = true;
    w.download();
    QCOMPARE(w.prompts.take(), QStringList{u"message: Нет передачи от Ровен-470 ЛК."_s});
    QCOMPARE(w.form.statusText(), u"Передача журнала прервана. Нет ответа от Р-470."_s);
    QCOMPARE(w.form.events().rowCount(), 2);
    QCOMPARE(w.form.events().cell(1, 1), QString());
    QVERIFY(childNamed<QPushButton>(w.form, "ReadButton")->isEnabled() &&
            !childNamed<QPushButton>(w.form, "CancelButton")->isEnabled());
    QVERIFY(childNamed<PortComboBox>(w.form, "PortNumber")->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(*w.closes, 1);
}

void TestActions::partialTransfer()
{
    Window w;
    w.panel.silentAfter = 1; // the header and the first event frame arrive
    w.download();
    QCOMPARE(w.prompts.take(), QStringList{u"message: Нет передачи от Ровен-470 ЛК."_s});
    QCOMPARE(w.form.statusText(),
             u"Журнал событий получен в неполном виде из-за ошибки связи с ПК."_s);
    // Only the ten events that arrived are shown.
    QCOMPARE(w.form.events().rowCount(), 11);
    QVERIFY(!w.form.events().cell(1, 10).isEmpty());
    QVERIFY(childNamed<QPushButton>(w.form, "ReadButton")->isEnabled());
    QCOMPARE(childNamed<QProgressBar>(w.form, "pb1")->value(), 0);
}

void TestActions::stopDuringTransfer()
{
    Window w;
    w.panel.pace = true; // frames at the speed of the line, so there is time to stop
    w.panel.baud = 4800;
    childNamed<QPushButton>(w.form, "ReadButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(childNamed<QProgressBar>(w.form, "pb1")->value() > 0, 10000);
    QVERIFY(childNamed<QPushButton>(w.form, "CancelButton")->isEnabled());
    childNamed<QPushButton>(w.form, "CancelButton")->click();

    QCOMPARE(w.form.statusText(), u"Передача журнала прервана"_s);
    QCOMPARE(childNamed<QProgressBar>(w.form, "pb1")->value(), 0);
    QVERIFY(childNamed<QPushButton>(w.form, "ReadButton")->isEnabled() &&
            !childNamed<QPushButton>(w.form, "CancelButton")->isEnabled());
    QVERIFY(childNamed<PortComboBox>(w.form, "PortNumber")->isEnabled() &&
            childNamed<QComboBox>(w.form, "Speed")->isEnabled());
    QVERIFY(childNamed<QTabWidget>(w.form, "PageControl1")->tabBar()->isEnabled());
    QVERIFY(!QApplication::overrideCursor());

    // The thread closes the port and ends without touching the window again.
    QTRY_VERIFY_WITH_TIMEOUT(!w.form.receptionRunning(), 5000);
    QApplication::processEvents();
    QCOMPARE(*w.closes, 1);
    QVERIFY(w.prompts.take().isEmpty());
    QCOMPARE(w.form.statusText(), u"Передача журнала прервана"_s);
    QCOMPARE(childNamed<QProgressBar>(w.form, "pb1")->value(), 0);
    QCOMPARE(w.form.events().rowCount(), 2);
    QCOMPARE(w.form.events().cell(1, 1), QString());

    // A new reception works after a stop.
    w.panel.pace = false;
    w.download();
    QCOMPARE(w.prompts.take(), QStringList{SuccessMessage});
    QCOMPARE(*w.closes, 2);
}

void TestActions::closingStopsTheReception()
{
    // The reception calls the window and waits for it; closing must neither deadlock nor leave
    // the thread or the port behind. Blocked: the main thread was busy, so the reception is
    // waiting for its first call to the window when the close comes. Paced: in mid-transfer.
    for (const char *when : {"blocked", "paced"}) {
        Window w;
        w.panel.pace = qstrcmp(when, "paced") == 0;
        w.panel.baud = 4800;
        w.form.show();
        childNamed<QPushButton>(w.form, "ReadButton")->click();
        if (w.panel.pace)
            QTRY_VERIFY_WITH_TIMEOUT(childNamed<QProgressBar>(w.form, "pb1")->value() > 0, 10000);
        else
            QThread::msleep(50);
        QVERIFY2(w.form.close(), when);
        QVERIFY2(!w.form.receptionRunning(), when);
        QCOMPARE(*w.closes, 1);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(w.prompts.take().isEmpty());
    }

    // A window destroyed without closing waits for its reception the same way.
    auto closes = std::make_shared<std::atomic<int>>(0);
    {
        Window w;
        closes = w.closes;
        childNamed<QPushButton>(w.form, "ReadButton")->click();
        QThread::msleep(50);
    }
    QCOMPARE(*closes, 1);
}

void TestActions::portThatCannotBeMadeLeavesTheWindowIdle()
{
    Window w;
    w.form.setPortFactory([](const PortEntry &, int) -> std::unique_ptr<BytePort> {
        throw ActionError(u"Порт не создан."_s);
    });
    childNamed<QPushButton>(w.form, "ReadButton")->click();
    QCOMPARE(w.prompts.take(), QStringList{u"error: Порт не создан."_s});
    QVERIFY(!w.form.receptionRunning());
    QVERIFY(childNamed<QPushButton>(w.form, "ReadButton")->isEnabled() &&
            !childNamed<QPushButton>(w.form, "CancelButton")->isEnabled());
    QVERIFY(childNamed<PortComboBox>(w.form, "PortNumber")->isEnabled() &&
            childNamed<QComboBox>(w.form, "Speed")->isEnabled());
    QVERIFY(childNamed<QTabWidget>(w.form, "PageControl1")->tabBar()->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

void TestActions::closingQuestion()
{
    Window w;
    w.form.show();
    w.download();
    w.prompts.take();

    // "Отмена" (also Escape and the box's close button): the window stays, with its events.
    w.prompts.choices = {UserPrompts::Answer::Cancel};
    QVERIFY(!w.form.close());
    QVERIFY(w.form.isVisible());
    QCOMPARE(w.prompts.take(), QStringList{Unsaved});
    QVERIFY(w.prompts.dialogs.isEmpty());
    QCOMPARE(w.form.events().rowCount(), DemoEvents + 1);
    QVERIFY(!w.form.logSaved());

    // "No": the window closes without saving.
    w.prompts.answers = {false};
    QVERIFY(w.form.close());
    QCOMPARE(w.prompts.take(), QStringList{Unsaved});
    QVERIFY(w.prompts.dialogs.isEmpty());

    // "Yes" and a file: saved, then closed.
    QTemporaryDir dir;
    w.form.show();
    w.prompts.answers = {true};
    w.prompts.files = {dir.filePath(u"closing.mes"_s)};
    QVERIFY(w.form.close());
    QCOMPARE(w.prompts.take(), QStringList{Unsaved});
    QVERIFY(w.form.logSaved());
    QVERIFY(readFile(dir.filePath(u"closing.mes"_s)).startsWith("25\r\n"));
    QVERIFY(QFile::exists(dir.filePath(u"closing.doc"_s)));
}

void TestActions::closingSaveCancelledKeepsTheWindow()
{
    Window w;
    w.form.show();
    w.download();
    w.prompts.take();

    // "Yes", then the save dialog cancelled: the received events are not lost.
    w.prompts.answers = {true};
    QVERIFY(!w.form.close());
    QVERIFY(w.form.isVisible());
    QCOMPARE(w.prompts.take(), QStringList{Unsaved});
    QCOMPARE(w.prompts.dialogs.size(), 1);
    QCOMPARE(w.prompts.dialogs.first().title, u"Сохранить всё содержимое журнала"_s);
    QVERIFY(!w.form.logSaved());
    QCOMPARE(w.form.events().rowCount(), DemoEvents + 1);

    // A save that fails keeps the window too.
    w.prompts.answers = {true};
    w.prompts.files = {u"/nonexistent-folder/x.mes"_s};
    QVERIFY(!w.form.close());
    const QStringList shown = w.prompts.take();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0), Unsaved);
    QVERIFY(shown.at(1).startsWith(u"error: "_s));
    QVERIFY(w.form.isVisible());

    w.prompts.answers = {false};
    QVERIFY(w.form.close());
}

void TestActions::closingAfterSaveAndAfterOpen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"saved.mes"_s);

    {
        // After one save of the whole log, later receptions are not asked about.
        Window w;
        w.form.show();
        w.download();
        w.prompts.files = {path};
        childNamed<QPushButton>(w.form, "SaveButton")->click();
        QVERIFY(w.form.logSaved());
        w.download();
        w.prompts.take();
        QVERIFY(w.form.close());
        QVERIFY(w.prompts.take().isEmpty());
    }
    {
        // A table opened from a file, without a reception, closes without a question.
        Window w;
        w.form.show();
        w.prompts.files = {path};
        childNamed<QPushButton>(w.form, "LoadButton")->click();
        QCOMPARE(w.form.events().rowCount(), DemoEvents + 1);
        QVERIFY(w.form.close());
        QVERIFY(w.prompts.take().isEmpty());
    }
    {
        // After a reception, opening a file still leaves the question.
        Window w;
        w.form.show();
        w.download();
        w.prompts.files = {path};
        childNamed<QAction>(w.form, "Open")->trigger();
        w.prompts.take();
        w.prompts.answers = {false};
        QVERIFY(w.form.close());
        QCOMPARE(w.prompts.take(), QStringList{Unsaved});
    }
}

void TestActions::closingAfterALogRefusedOverItsReport()
{
    // Reports are .doc: a log named x.doc would be replaced by its own report.
    QTemporaryDir dir;
    const QString log = dir.filePath(u"x.doc"_s);
    Window w;
    w.form.show();
    w.download();
    w.prompts.take();
    w.prompts.files = {log};
    childNamed<QPushButton>(w.form, "SaveButton")->click();
    const QStringList shown = w.prompts.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(u"error: Журнал не записан"_s) &&
                 shown.first().contains(QDir::toNativeSeparators(log)),
             qPrintable(shown.first()));
    QVERIFY(!QFile::exists(log));
    QVERIFY(!w.form.logSaved());

    // The received events are still offered for saving when the window closes.
    w.prompts.answers = {false};
    QVERIFY(w.form.close());
    QCOMPARE(w.prompts.take(), QStringList{Unsaved});
}

// Two panels downloaded on one day, both saved under the proposed name: the second save asks,
// and "Нет" keeps the first panel's log and report as they were.
void TestActions::secondSaveOfTheDayAsks()
{
    QTemporaryDir dir;
    Window w;
    w.download();
    const QString name = ProposedName(u"report-LK_"_s, QDate::currentDate());
    const QString log = dir.filePath(name + u".mes"_s);
    const QString report = dir.filePath(name + u".doc"_s);
    w.prompts.files = {log};
    childNamed<QPushButton>(w.form, "SaveButton")->click();
    QCOMPARE(w.prompts.saveDialogs.last().proposedName, name);
    const QByteArray firstLog = readFile(log);
    const QByteArray firstReport = readFile(report);
    QVERIFY(firstLog.startsWith("25\r\n"));
    QVERIFY(!firstReport.isEmpty());

    w.events = 40;
    w.download();
    QCOMPARE(w.form.events().rowCount(), 40 + 1);
    w.prompts.take();
    w.prompts.saveDialogs.clear();
    w.prompts.files = {log};
    childNamed<QPushButton>(w.form, "SaveButton")->click();
    QCOMPARE(w.prompts.take(),
             QStringList{u"question: Эти файлы уже существуют:\n«%1»\n«%2»\nЗаменить их?"_s.arg(
                 native(log), native(report))});
    // "Нет" goes back to the dialog, on the name chosen; cancelled there, nothing is written.
    QCOMPARE(w.prompts.saveDialogs.size(), 2);
    QCOMPARE(w.prompts.saveDialogs.last().proposedName, name + u".mes"_s);
    QCOMPARE(readFile(log), firstLog);
    QCOMPARE(readFile(report), firstReport);
}

namespace {

// The saves of the window that write a file the user names.
enum Save { All, Selection, Pdf, Csv, Picture };

} // namespace

void TestActions::savesAskBeforeReplacing_data()
{
    QTest::addColumn<int>("save");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("reportThere"); // the .doc beside a log
    QTest::addColumn<bool>("replace");     // the answer to the question

    struct Kind {
        const char *what;
        Save save;
        const char *name;
    };
    const Kind kinds[] = {{"save all", All, "x.mes"},
                          {"save selection", Selection, "x.mes"},
                          {"PDF", Pdf, "x.pdf"},
                          {"CSV", Csv, "x.csv"},
                          {"statistics picture", Picture, "x.png"}};
    for (const Kind &k : kinds) {
        const auto row = [&k](const char *how) -> QTestData & {
            return QTest::addRow("%s, %s", k.what, how)
                   << int(k.save) << QString::fromLatin1(k.name);
        };
        row("new file") << false << false << false;
        row("file there, no") << true << false << false;
        row("file there, yes") << true << false << true;
        if (k.save == All || k.save == Selection) {
            row("new log, report there, no") << false << true << false;
            row("new log, report there, yes") << false << true << true;
            row("log and report there, no") << true << true << false;
        }
    }
}

void TestActions::savesAskBeforeReplacing()
{
    QFETCH(int, save);
    QFETCH(QString, name);
    QFETCH(bool, fileThere);
    QFETCH(bool, reportThere);
    QFETCH(bool, replace);

    QTemporaryDir dir;
    const QString logPath = dir.filePath(u"alarms.mes"_s);
    QVERIFY(writeFile(logPath, logFileBytes(oldEvents(30))));
    Window w;
    w.open(logPath);
    QCOMPARE(w.form.events().rowCount(), 30 + 1);
    if (save == Selection) {
        childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(1);
        childNamed<QCheckBox>(w.form, "ByEvent")->click();
        childNamed<QCheckBox>(w.form, "Alarm")->setChecked(true);
        childNamed<QPushButton>(w.form, "RunSearch")->click();
        QCOMPARE(childNamed<QTabWidget>(w.form, "PageControl1")->currentIndex(), 2);
    }

    const QString file = dir.filePath(name);
    const bool withReport = save == All || save == Selection;
    const QString report = dir.filePath(u"x.doc"_s);
    const QByteArray old = "old bytes\r\n";
    if (fileThere)
        QVERIFY(writeFile(file, old));
    if (reportThere)
        QVERIFY(writeFile(report, old));
    w.prompts.take();
    w.prompts.saveDialogs.clear();
    w.prompts.files = {file};
    w.prompts.answers = {replace};

    switch (static_cast<Save>(save)) {
    case All:
        childNamed<QPushButton>(w.form, "SaveButton")->click();
        break;
    case Selection:
        childNamed<QPushButton>(w.form, "SaveAsButton")->click();
        break;
    case Pdf:
        childNamed<QAction>(w.form, "SavePdf")->trigger();
        break;
    case Csv:
        childNamed<QAction>(w.form, "ExportCsv")->trigger();
        break;
    case Picture:
        childNamed<QAction>(w.form, "Statistics")->trigger();
        QVERIFY(w.form.statsWindow());
        childNamed<QPushButton>(*w.form.statsWindow(), "SavePicture")->click();
        break;
    }

    // One question, naming every file that is there.
    QStringList there;
    if (fileThere)
        there << native(file);
    if (reportThere)
        there << native(report);
    QStringList asked;
    if (there.size() == 1)
        asked << u"question: Этот файл уже существует:\n«%1»\nЗаменить его?"_s.arg(there.first());
    else if (there.size() == 2)
        asked << u"question: Эти файлы уже существуют:\n«%1»\n«%2»\nЗаменить их?"_s.arg(
            there.at(0), there.at(1));
    QCOMPARE(w.prompts.take(), asked);

    if (there.isEmpty() || replace) {
        QCOMPARE(w.prompts.saveDialogs.size(), 1);
        const QByteArray bytes = readFile(file);
        const QByteArray start = save == Pdf       ? QByteArray("%PDF")
                                 : save == Csv     ? QByteArray("\xEF\xBB\xBF")
                                 : save == Picture ? QByteArray("\x89PNG")
                                                   : QByteArray("30\r\n");
        QVERIFY2(bytes.startsWith(start), bytes.left(20).constData());
        if (withReport)
            QVERIFY(readFile(report).startsWith("             "));
        QVERIFY(w.form.statusText().startsWith(u"Записано в "_s) || save == Picture);
        return;
    }
    // "Нет": the dialog again on the name chosen, cancelled there; every file as it was.
    QCOMPARE(w.prompts.saveDialogs.size(), 2);
    QCOMPARE(w.prompts.saveDialogs.last().proposedName, name);
    QCOMPARE(QFile::exists(file), fileThere);
    if (fileThere)
        QCOMPARE(readFile(file), old);
    QCOMPARE(QFile::exists(report), reportThere);
    if (reportThere)
        QCOMPARE(readFile(report), old);
}

// A save finds out that its report cannot be written before it writes the log: the log stays
// as it was (or is not made), not half a save.
void TestActions::saveMakesSureOfBothFilesFirst_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder where the report goes")
        << u"x.mes"_s << u"x.doc"_s << u"это папка, а не файл"_s;
    // A log without an extension gets one for its report: 252 + 4 characters, one too many.
    const QString longName(252, u'a');
    QTest::newRow("report name too long")
        << longName << longName + u".doc"_s << u"имя файла или путь к нему слишком длинные"_s;
}

void TestActions::saveMakesSureOfBothFilesFirst()
{
    QFETCH(QString, log);
    QFETCH(QString, report);
    QFETCH(QString, reason);
#ifdef Q_OS_WIN
    if (report.size() > 255)
        QSKIP("Windows refuses the log's own temporary name of that length already");
#endif
    QTemporaryDir dir;
    if (report == u"x.doc"_s)
        QVERIFY(QDir(dir.path()).mkdir(report));
    Window w;
    w.download();
    w.prompts.take();
    for (const bool logThere : {false, true}) {
        if (logThere)
            QVERIFY(writeFile(dir.filePath(log), "old log\r\n"));
        w.prompts.files = {dir.filePath(log)};
        w.prompts.answers = {true}; // replace the old log
        childNamed<QPushButton>(w.form, "SaveButton")->click();
        const QStringList errors = w.prompts.errors;
        w.prompts.errors.clear();
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(u"Журнал не записан"_s) &&
                     errors.first().contains(native(dir.filePath(report))) &&
                     errors.first().contains(reason),
                 qPrintable(errors.first()));
        QCOMPARE(QFile::exists(dir.filePath(log)), logThere);
        if (logThere)
            QCOMPARE(readFile(dir.filePath(log)), QByteArray("old log\r\n"));
        QVERIFY(!w.form.logSaved());
    }
}

void TestActions::saveAndOpenRoundTrip()
{
    QTemporaryDir dir;
    Window w;
    w.download();
    QList<QStringList> rows;
    for (int r = 1; r <= DemoEvents; ++r)
        rows << w.row(r).mid(1);

    // Save all through the button; the status names the report.
    const QString path = dir.filePath(u"log.mes"_s);
    w.prompts.files = {path};
    childNamed<QPushButton>(w.form, "SaveButton")->click();
    QCOMPARE(w.prompts.dialogs.last().title, u"Сохранить всё содержимое журнала"_s);
    QCOMPARE(w.prompts.dialogs.last().defaultSuffix, u"mes"_s);
    QVERIFY(w.prompts.dialogs.last().proposedName.startsWith(u"report-LK_"_s));
    QCOMPARE(w.form.statusText(),
             u"Записано в "_s + QDir::toNativeSeparators(dir.filePath(u"log.doc"_s)));
    QVERIFY(w.form.logSaved());
    const QByteArray saved = readFile(path);
    QVERIFY(saved.startsWith("25\r\n"));
    QVERIFY(saved.endsWith("*\r\n"));

    // ".txt" reports once the settings say so.
    w.form.settingsState().ReportAsDoc = 0;
    w.prompts.files = {dir.filePath(u"again.mes"_s)};
    childNamed<QAction>(w.form, "Save")->trigger();
    QCOMPARE(w.form.statusText(),
             u"Записано в "_s + QDir::toNativeSeparators(dir.filePath(u"again.txt"_s)));

    // Open through the menu from another table: every cell comes back.
    Window other;
    other.prompts.files = {path};
    childNamed<QAction>(other.form, "Open")->trigger();
    QCOMPARE(other.prompts.dialogs.last().title, u"Открыть файл с событиями"_s);
    QCOMPARE(other.prompts.dialogs.last().defaultSuffix, u"cfg"_s);
    QCOMPARE(other.form.statusText(), u"Чтение журнала из файла (log.mes) завершено."_s);
    QCOMPARE(other.form.events().rowCount(), DemoEvents + 1);
    QCOMPARE(childNamed<QTableView>(other.form, "StringGrid1")->model()->rowCount(), DemoEvents);
    for (int r = 1; r <= DemoEvents; ++r) {
        QCOMPARE(other.row(r).mid(1), rows.at(r - 1));
        QCOMPARE(other.row(r).at(0), QString::number(r));
    }
    QVERIFY(!other.form.logSaved());
    QVERIFY(!other.form.logFromDevice());
    QVERIFY(other.prompts.take().isEmpty());
}

void TestActions::openRefusesForeignFile()
{
    QTemporaryDir dir;
    Window w;
    w.download();
    w.prompts.take();

    // A missing file changes nothing.
    w.prompts.files = {dir.filePath(u"missing.mes"_s)};
    childNamed<QPushButton>(w.form, "LoadButton")->click();
    QCOMPARE(w.form.statusText(), u"Файла не существует."_s);
    QCOMPARE(w.form.events().rowCount(), DemoEvents + 1);

    // A file that is not a log empties both tables.
    const QString foreign = dir.filePath(u"foreign.mes"_s);
    QVERIFY(writeFile(foreign, "1\r\nnot a log line at all\r\n"));
    w.prompts.files = {foreign};
    childNamed<QPushButton>(w.form, "LoadButton")->click();
    QCOMPARE(w.prompts.take(),
             QStringList{u"message: Выбранный файл не соответствует программе!"_s});
    QCOMPARE(w.form.statusText(), u"Выбранный файл не соответствует программе."_s);
    QCOMPARE(w.form.events().rowCount(), 2);
    QCOMPARE(childNamed<QTableView>(w.form, "StringGrid1")->model()->rowCount(), 1);
}

void TestActions::openingALargeFileShowsProgress()
{
    // A log large enough to be read in many steps: the demo's events over and over.
    QTemporaryDir dir;
    Window w;
    w.download();
    constexpr int Events = 200000;
    QByteArray bytes = QByteArray::number(Events) + "\r\n";
    for (int i = 0; i < Events; ++i)
        bytes += w.form.events().eventLine(i % DemoEvents + 1).toByteArray() + "\r\n";
    const QString path = dir.filePath(u"large.mes"_s);
    QVERIFY(writeFile(path, bytes));
    const QByteArray lastLine =
        w.form.events().eventLine((Events - 1) % DemoEvents + 1).toByteArray();
    w.prompts.take();

    // What the window shows while the file is read: progress, the hourglass, empty grids.
    QList<int> values;
    bool busyThroughout = true;
    int rowsShown = 0;
    connect(childNamed<QProgressBar>(w.form, "pb1"), &QProgressBar::valueChanged, &w.form,
            [&](int value) {
                values << value;
                const QCursor *cursor = QApplication::overrideCursor();
                busyThroughout = busyThroughout && cursor && cursor->shape() == Qt::WaitCursor;
                if (value > 0 && value < 100)
                    rowsShown =
                        qMax(rowsShown,
                             childNamed<QTableView>(w.form, "StringGrid1")->model()->rowCount());
            });
    w.prompts.files = {path};
    childNamed<QPushButton>(w.form, "LoadButton")->click();

    QCOMPARE(w.form.statusText(), u"Чтение журнала из файла (large.mes) завершено."_s);
    QCOMPARE(w.form.events().rowCount(), Events + 1);
    QCOMPARE(childNamed<QTableView>(w.form, "StringGrid1")->model()->rowCount(), Events);
    QCOMPARE(w.form.events().eventLine(Events).toByteArray(), lastLine);
    QVERIFY(std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 100; }));
    QVERIFY(values.contains(100));
    QVERIFY(std::is_sorted(values.begin(), values.end() - 1));
    QCOMPARE(values.last(), 0); // idle again
    QCOMPARE(childNamed<QProgressBar>(w.form, "pb1")->value(), 0);
    QVERIFY(busyThroughout);
    QVERIFY(rowsShown < EventTable::StartRowCount);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(w.prompts.take().isEmpty());
}

// What Open says of a file it cannot take as it is; the window stays usable either way.
void TestActions::openSaysWhatItCannotTake_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("status"); // empty: the status line keeps its text
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("rows"); // the event table's rows afterwards; -1: as before
    const QByteArray e0 = eventAt(0), e1 = eventAt(1), e2 = eventAt(2);
    const QString loaded = u"Чтение журнала из файла (in.mes) завершено."_s;
    const QString notWhole = u"Чтение журнала из файла (in.mes) завершено, но не целиком: "
                             u"объявлено событий: 2, а строк событий в файле: 3."_s;
    QTest::newRow("more lines than announced")
        << u"file"_s << "2\r\n" + e0 + "\r\n" + e1 + "\r\n" + e2 + "\r\n"
        << notWhole
        << u"в первой строке объявлено событий: 2, а строк событий в файле: 3. Загружены только "
           u"первые 2, не загружено строк: 1."_s
        << QString() << 3;
    // A blank line among the events takes an event's place: the last one would be lost.
    QTest::newRow("a blank line among the events")
        << u"file"_s << "2\r\n" + e0 + "\r\n\r\n" + e1 + "\r\n"
        << notWhole << u"объявлено событий: 2, а строк событий в файле: 3"_s << QString() << 3;
    // Blank lines after the last event are no events: an editor leaves them.
    QTest::newRow("blank lines after the events")
        << u"file"_s << "2\r\n" + e0 + "\r\n" + e1 + "\r\n\r\n \r\n\n"
        << loaded << QString() << QString() << 3;
    QTest::newRow("UTF-8, then Windows-1251")
        << u"file"_s << "2\r\n" + Cp1251::decode(e0).toUtf8() + "\r\n" + e1 + "\r\n"
        << QString() << QString()
        << u"Строка 2 - в кодировке UTF-8, а строка 3 - в кодировке Windows-1251"_s << 2;
    QTest::newRow("a folder") << u"folder"_s << QByteArray() << QString() << QString()
                              << u"это папка, а не файл"_s << -1;
    QTest::newRow("a path too long") << u"long"_s << QByteArray() << QString() << QString()
                                     << u"слишком длинные для системы"_s << -1;
    QTest::newRow("a folder that may not be entered")
        << u"locked"_s << "1\r\n" + e0 + "\r\n"
        << QString() << QString() << u"нет доступа к папке"_s << -1;
    QTest::newRow("no file") << u"missing"_s << QByteArray() << u"Файла не существует."_s
                             << QString() << QString() << -1;
}

void TestActions::openSaysWhatItCannotTake()
{
    QFETCH(QString, situation);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, status);
    QFETCH(QString, message);
    QFETCH(QString, error);
    QFETCH(int, rows);
#ifdef Q_OS_WIN
    if (situation == u"long"_s)
        QSKIP("Windows opens long paths its own way; the system's refusal is a POSIX one here");
#endif
    QTemporaryDir dir;
    Window w;
    w.download();
    w.prompts.take();
    const QString before = w.form.statusText();
    const QString file = inputFor(situation, dir.path(), bytes);
    QVERIFY(!file.isEmpty());
    if (situation == u"locked"_s) {
        if (!asLockedOut(dir.path(), [&] { w.open(file); }))
            QSKIP("cannot keep this process out of a folder here");
    } else {
        w.open(file);
    }

    const QStringList shown = w.prompts.take();
    QCOMPARE(shown.size(), message.isEmpty() && error.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QVERIFY2(shown.first().startsWith(u"message: "_s) && shown.first().contains(message),
                 qPrintable(shown.first()));
    }
    if (!error.isEmpty()) {
        QVERIFY2(shown.first().startsWith(u"error: "_s) && shown.first().contains(error),
                 qPrintable(shown.first()));
        QVERIFY(!shown.first().contains(u"Файла не существует."_s));
    }
    QCOMPARE(w.form.statusText(), status.isEmpty() ? before : status);
    QCOMPARE(w.form.events().rowCount(), rows < 0 ? DemoEvents + 1 : rows);
    if (rows == 3) {
        QCOMPARE(w.form.events().eventLine(1), QByteArrayView(eventAt(0)));
        QCOMPARE(childNamed<QTabWidget>(w.form, "PageControl1")->currentIndex(), 0);
    }
}

// What the synchronisation says of a chosen file it cannot take; it writes nothing then.
void TestActions::synchronisationSaysWhatItCannotTake_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says"); // "message: ..." or "error: ..."; empty: nothing
    // Older than the downloaded events, so that only the count stands in the way.
    const QList<QByteArray> old = oldEvents(3);
    QTest::newRow("more lines than announced")
        << u"file"_s << "2\r\n" + old[0] + "\r\n" + old[1] + "\r\n" + old[2] + "\r\n"
        << u"message: Синхронизация событий невозможна: в первой строке указанного файла "_s;
    QTest::newRow("a blank line among the events")
        << u"file"_s << "2\r\n" + old[0] + "\r\n\r\n" + old[1] + "\r\n"
        << u"message: Синхронизация событий невозможна: в первой строке указанного файла "_s;
    QTest::newRow("fewer lines than announced")
        << u"file"_s << "4\r\n" + old[0] + "\r\n" + old[1] + "\r\n"
        << u"error: "_s;
    QTest::newRow("UTF-8, then Windows-1251")
        << u"file"_s
        << "3\r\n" + old[0] + "\r\n" + Cp1251::decode(eventAt(0)).toUtf8() + "\r\n" + eventAt(1) +
               "\r\n"
        << u"error: "_s;
    QTest::newRow("a folder") << u"folder"_s << QByteArray() << u"error: "_s;
    QTest::newRow("a path too long") << u"long"_s << QByteArray() << u"error: "_s;
    QTest::newRow("a folder that may not be entered")
        << u"locked"_s << logFileBytes(old) << u"error: "_s;
    QTest::newRow("no file") << u"missing"_s << QByteArray() << QString();
}

void TestActions::synchronisationSaysWhatItCannotTake()
{
    QFETCH(QString, situation);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
#ifdef Q_OS_WIN
    if (situation == u"long"_s)
        QSKIP("Windows opens long paths its own way; the system's refusal is a POSIX one here");
#endif
    QTemporaryDir dir;
    Window w;
    w.download();
    w.prompts.take();
    const QString file = inputFor(situation, dir.path(), bytes);
    QVERIFY(!file.isEmpty());
    const QStringList before = entries(dir.path());
    const auto synchronise = [&] {
        w.prompts.answers = {true, true};
        w.prompts.files = {file};
        childNamed<QPushButton>(w.form, "SaveSyncBut")->click();
    };
    if (situation == u"locked"_s) {
        if (!asLockedOut(dir.path(), synchronise))
            QSKIP("cannot keep this process out of a folder here");
    } else {
        synchronise();
    }

    QStringList shown = w.prompts.take();
    QVERIFY(!shown.isEmpty());
    shown.removeFirst(); // the first question
    if (says.isEmpty()) {
        QCOMPARE(shown, QStringList());
    } else {
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(says), qPrintable(shown.first()));
        QVERIFY(!shown.first().contains(u"Файла не существует."_s));
        if (situation == u"file"_s && says.startsWith(u"message"_s))
            QVERIFY2(shown.first().contains(u"объявлено событий: 2, а строк событий в нем: 3"_s),
                     qPrintable(shown.first()));
    }
    QCOMPARE(entries(dir.path()), before);
}

// Every file the program writes holds exactly the events its first line announces: opening it
// says nothing of lines left out. The archive with its gap row included.
void TestActions::filesThatTheProgramWritesOpenWithoutAWord()
{
    QTemporaryDir dir;
    Window w;
    w.download();
    const QString all = dir.filePath(u"all.mes"_s);
    w.prompts.files = {all};
    childNamed<QPushButton>(w.form, "SaveButton")->click();

    childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(1);
    childNamed<QCheckBox>(w.form, "ByEvent")->click();
    childNamed<QCheckBox>(w.form, "Alarm")->setChecked(true);
    childNamed<QCheckBox>(w.form, "OnLine")->setChecked(true);
    childNamed<QPushButton>(w.form, "RunSearch")->click();
    const QString selection = dir.filePath(u"selection.mes"_s);
    w.prompts.files = {selection};
    childNamed<QPushButton>(w.form, "SaveAsButton")->click();
    childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(0);

    // An older log without a common boundary: the archive gets a gap row.
    const QString older = dir.filePath(u"older.mes"_s);
    QVERIFY(writeFile(older, logFileBytes(oldEvents(4))));
    w.prompts.answers = {true, true};
    w.prompts.files = {older};
    childNamed<QPushButton>(w.form, "SaveSyncBut")->click();
    const QString archive = dir.filePath(u"Archive_Sobytex-LK.mes"_s);
    QVERIFY(readFile(archive).contains("!!!*"));
    w.prompts.take();

    for (const QString &file : {all, selection, archive}) {
        Window reader;
        reader.open(file);
        QCOMPARE(reader.prompts.take(), QStringList());
        QCOMPARE(reader.form.statusText(),
                 u"Чтение журнала из файла (%1) завершено."_s.arg(QFileInfo(file).fileName()));
        QVERIFY(reader.form.events().rowCount() > 2);
    }
}

void TestActions::errorBoxKeepsTheWindowUsable()
{
    QTemporaryDir dir;
    Window w;
    w.download();
    w.prompts.take();
    const QString before = w.form.statusText();

    // A log file that cannot be written: an error box naming it; nothing else changes.
    w.prompts.files = {dir.filePath(u"no-such-folder/log.mes"_s)};
    childNamed<QPushButton>(w.form, "SaveButton")->click();
    const QStringList shown = w.prompts.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().startsWith(u"error: "_s));
    QVERIFY(shown.first().contains(u"log.mes"_s));
    QVERIFY(!w.form.logSaved());
    QCOMPARE(w.form.statusText(), before);
    QVERIFY(!QApplication::overrideCursor());

    // The window goes on working.
    w.prompts.files = {dir.filePath(u"log.mes"_s)};
    childNamed<QPushButton>(w.form, "SaveButton")->click();
    QVERIFY(w.form.logSaved());
}

void TestActions::filterFillsTheReport()
{
    QTemporaryDir dir;
    Window w;
    w.download();
    w.prompts.take();
    CriteriaPanel *panel = childNamed<CriteriaPanel>(w.form, "Panel1");
    QVERIFY(childNamed<QWidget>(w.form, "TabSheet2")->isAncestorOf(panel));
    childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(1);
    childNamed<QCheckBox>(*panel, "ByEvent")->click();
    for (QCheckBox *box :
         {childNamed<QCheckBox>(*panel, "OnLine"), childNamed<QCheckBox>(*panel, "OffLine"),
          childNamed<QCheckBox>(*panel, "Alarm"), childNamed<QCheckBox>(*panel, "Fire")})
        box->setChecked(true);
    int expected = 0;
    for (int r = 1; r <= DemoEvents; ++r) {
        const QByteArrayView event = w.form.events().field(3, r);
        for (const EventVocabulary::Entry *text :
             {&EventVocabulary::ArmedCategory, &EventVocabulary::ArmedNumbered,
              &EventVocabulary::ArmedAutomatically, &EventVocabulary::DisarmedCategory,
              &EventVocabulary::AlarmCategory, &EventVocabulary::FireCategory})
            expected += event == EventVocabulary::bytes(*text);
    }
    QVERIFY(expected > 0);

    childNamed<QPushButton>(*panel, "RunSearch")->click();
    QVERIFY(childNamed<QTabWidget>(w.form, "PageControl1")->isTabVisible(2));
    QCOMPARE(childNamed<QTabWidget>(w.form, "PageControl1")->currentIndex(), 2);
    QVERIFY(w.form.isTabHighlighted(2));
    QVERIFY(childNamed<QPushButton>(w.form, "SaveAsButton")->isEnabled() &&
            childNamed<QAction>(w.form, "SaveChosen")->isEnabled());
    QVERIFY(!childNamed<QPushButton>(w.form, "SaveButton")->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(w.form.statusText(), u"После фильтрации найдено %1 событий"_s.arg(expected));
    QCOMPARE(childNamed<QTableView>(w.form, "StringGrid2")->model()->rowCount(), expected);
    QCOMPARE(w.form.report().cell(0, 1), u"1"_s);

    // The selection saves from the report tab.
    w.prompts.files = {dir.filePath(u"chosen.mes"_s)};
    childNamed<QPushButton>(w.form, "SaveAsButton")->click();
    QCOMPARE(w.form.statusText(),
             u"Записано в "_s + QDir::toNativeSeparators(dir.filePath(u"chosen.doc"_s)));
    QVERIFY(readFile(dir.filePath(u"chosen.mes"_s)).startsWith(QByteArray::number(expected)));
    QVERIFY(!w.form.logSaved());
}

void TestActions::filterErrorKeepsTheReport()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bad-date.mes"_s);
    QVERIFY(writeFile(
        path, Cp1251::encode(u"2\r\n05.03.07*10:00:00*Тревога *объект*Тревога ШС:*пульт*\r\n"
                             u"5.3.07xx*10:00:00*Снят *объект*x*пульт*\r\n")));
    Window w;
    w.prompts.files = {path};
    childNamed<QPushButton>(w.form, "LoadButton")->click();
    childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(1);
    childNamed<QCheckBox>(w.form, "ByDate")->click();
    const QString before = w.form.statusText();

    childNamed<QPushButton>(w.form, "RunSearch")->click();
    const QStringList shown = w.prompts.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().startsWith(u"error: "_s));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(w.form.statusText(), before);
    QCOMPARE(childNamed<QTabWidget>(w.form, "PageControl1")->currentIndex(), 1);
    QVERIFY(!childNamed<QTabWidget>(w.form, "PageControl1")->isTabVisible(2));
    QCOMPARE(w.form.report().rowCount(), 2);
}

void TestActions::settingsDialogAndItsHelp()
{
    Window w;
    ArchiveSettingsDialog *settings = w.settings;
    QCOMPARE(w.form.settingsState().ArchiveDays, 366);
    QCOMPARE(w.form.settingsState().ReportAsDoc, quint8(1));
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));

    // The menu item shows the dialog modally; its help opens the settings page, beside the
    // dialog, active and taking clicks while the dialog is still open.
    bool modal = false;
    bool active = false;
    QUrl shown;
    QUrl afterClick;
    QRect helpFrame;
    QRect askerFrame;
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget() == settings;
        childNamed<QPushButton>(*settings, "HelpBut")->click();
        if (HelpWindow *help = w.form.helpWindow()) {
            shown = help->currentPage();
            active = QTest::qWaitFor([help] { return QApplication::activeWindow() == help; });
            helpFrame = help->frameGeometry();
            askerFrame = settings->frameGeometry();
            auto *contents = help->findChild<QAction *>(u"Contents"_s);
            QWidget *button =
                contents ? help->findChild<QToolBar *>()->widgetForAction(contents) : nullptr;
            if (button)
                QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(help, button->rect().center()));
            afterClick = help->currentPage();
        }
        childNamed<QComboBox>(*settings, "ExtValue")->setCurrentIndex(1);
        childNamed<QPushButton>(*settings, "Confirm")->click();
    });
    childNamed<QAction>(w.form, "ArchiveSet")->trigger();
    QVERIFY(!settings->isVisible());
    QVERIFY(modal);
    QCOMPARE(shown, QUrl(u"qrc:/help/settings.html"_s));
    QVERIFY(active);
    QCOMPARE(afterClick, QUrl(u"qrc:/help/index.html"_s));
    verifyBeside(helpFrame, askerFrame, settings->screen()->availableGeometry());
    QCOMPARE(w.form.settingsState().ReportAsDoc, quint8(0));
    QCOMPARE(readFile(w.settingsDir.filePath(u"Settings.set"_s)), QByteArray("366\r\n1\r\n"));

    // The dialog has gone; the help stays open where it was, as the main window's.
    HelpWindow *help = w.form.helpWindow();
    QVERIFY(help->isVisible());
    QCOMPARE(help->parentWidget(), &w.form);
    QCOMPARE(help->frameGeometry().topLeft(), helpFrame.topLeft());

    // Asked from the main window, it opens beside the main window.
    help->close();
    childNamed<QPushButton>(*w.form.centralWidget(), "HelpBut")->click();
    QVERIFY(help->isVisible());
    QCOMPARE(help->currentPage(), QUrl(u"qrc:/help/index.html"_s));
    verifyBeside(help->frameGeometry(), w.form.frameGeometry(),
                 w.form.screen()->availableGeometry());
}

void TestActions::synchronisationWritesTheArchive()
{
    QTemporaryDir dir;
    Window w;
    w.download();
    w.prompts.take();
    const QString archive = dir.filePath(u"Archive_Sobytex-LK.mes"_s);

    // A chosen file that does not exist ends the action silently.
    w.prompts.answers = {true};
    w.prompts.files = {dir.filePath(u"old.mes"_s)};
    childNamed<QPushButton>(w.form, "SaveSyncBut")->click();
    QCOMPARE(w.prompts.dialogs.last().title, u"Указать файл с событиями"_s);
    QCOMPARE(w.prompts.take().size(), 1); // the first question only
    QVERIFY(!QFile::exists(archive));

    // The table's own log: nothing new, refused.
    w.prompts.files = {dir.filePath(u"old.mes"_s)};
    childNamed<QPushButton>(w.form, "SaveButton")->click();
    w.prompts.take();
    w.prompts.answers = {true};
    w.prompts.files = {dir.filePath(u"old.mes"_s)};
    childNamed<QAction>(w.form, "SaveSync")->trigger();
    QCOMPARE(w.prompts.take().last(),
             u"message: Архивный файл не обновлен, т.к. все события из указанного файла "
             u"содержатся на вкладке 'Содержимое журнала'."_s);
    QVERIFY(!QFile::exists(archive));

    // An older log without a common boundary: merged after the gap question.
    const QString older = dir.filePath(u"older.mes"_s);
    QVERIFY(writeFile(older, Cp1251::encode(u"2\r\n01.01.06*10:00:00*Снят *объект*Снят*пульт*\r\n"
                                            u"02.01.06*11:00:00*Взят *объект*Взят*пульт*\r\n")));
    w.prompts.answers = {true, true};
    w.prompts.files = {older};
    const QString before = w.form.statusText();
    childNamed<QPushButton>(w.form, "SaveSyncBut")->click();
    QCOMPARE(w.prompts.take().size(), 2); // the two questions
    QVERIFY(QFile::exists(archive));
    QVERIFY(readFile(archive).startsWith(QByteArray::number(2 + 1 + DemoEvents) + "\r\n"));
    QVERIFY(w.form.statusText() != before);

    // "No" to the first question opens the settings instead.
    bool shown = false;
    ArchiveSettingsDialog *settings = w.settings;
    QTimer::singleShot(0, [settings, &shown] {
        shown = settings->isVisible();
        childNamed<QPushButton>(*settings, "CancelBut")->click();
    });
    w.prompts.answers = {false};
    const qsizetype dialogs = w.prompts.dialogs.size();
    childNamed<QPushButton>(w.form, "SaveSyncBut")->click();
    QVERIFY(shown);
    QCOMPARE(w.prompts.dialogs.size(), dialogs);
}

void TestActions::synchronisationBesideAnArchiveAsks_data()
{
    QTest::addColumn<bool>("chooseArchive"); // else another log beside it
    QTest::addColumn<bool>("answer");        // to the question about replacing the archive

    QTest::newRow("another log, declined") << false << false;
    QTest::newRow("another log, agreed") << false << true;
    QTest::newRow("the archive itself") << true << true;
}

void TestActions::synchronisationBesideAnArchiveAsks()
{
    // The archive holds three old events and the first received one; the other log one of those
    // old events and the first ten received ones. Synchronised with the other log, the new
    // archive would lose two of the archive's four events.
    QFETCH(bool, chooseArchive);
    QFETCH(bool, answer);
    QTemporaryDir dir;
    Window w;
    w.download();
    w.prompts.take();
    const QList<QByteArray> table = w.eventLines();
    const QList<QByteArray> old = oldEvents(3);
    const QString archive = dir.filePath(u"Archive_Sobytex-LK.mes"_s);
    const QByteArray before = logFileBytes(old + table.mid(0, 1));
    QVERIFY(writeFile(archive, before));
    QVERIFY(writeFile(dir.filePath(u"Archive_Sobytex-LK.doc"_s), "the archive's report"));
    const QString other = dir.filePath(u"download-1.mes"_s);
    QVERIFY(writeFile(other, logFileBytes(old.mid(0, 1) + table.mid(0, 10))));
    const auto untouched = folderBytes(dir.path());
    const QString status = w.form.statusText();

    w.prompts.answers = {true, answer};
    w.prompts.files = {chooseArchive ? archive : other};
    childNamed<QPushButton>(w.form, "SaveSyncBut")->click();
    const QStringList shown = w.prompts.take();
    if (chooseArchive) {
        QCOMPARE(shown.size(), 1); // the first question only
        QCOMPARE(readFile(archive), logFileBytes(old + table));
    } else {
        QCOMPARE(shown.size(), 2);
        const QString &question = shown.last();
        QVERIFY2(question.startsWith(u"question: В папке «%1» уже есть архив "
                                     u"Archive_Sobytex-LK.mes, а для синхронизации выбран другой "
                                     u"файл, «%2»."_s.arg(native(dir.path()), native(other))),
                 qPrintable(question));
        QVERIFY2(question.contains(
                     u"Событий в существующем архиве: 4; из них в новом архиве не будет: 2."_s),
                 qPrintable(question));
        QVERIFY2(question.contains(u"Заменить архив?"_s), qPrintable(question));
        if (!answer) {
            QCOMPARE(folderBytes(dir.path()), untouched);
            QCOMPARE(w.form.statusText(), status);
            return;
        }
        QCOMPARE(readFile(archive), logFileBytes(old.mid(0, 1) + table));
    }
    QVERIFY(w.form.statusText() != status);
    const QStringList copies = ArchiveCopies(archive);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readFile(copies.first()), before);
}

void TestActions::synchronisationRewritesAReportOutOfStep()
{
    // The archive was written, its report not (the program was stopped between the two): the
    // next synchronisation, with nothing new, says so and writes the report of the archive.
    QTemporaryDir dir;
    Window w;
    w.download();
    w.prompts.take();
    const QString archive = dir.filePath(u"Archive_Sobytex-LK.mes"_s);
    const QString report = dir.filePath(u"Archive_Sobytex-LK.doc"_s);
    QVERIFY(writeFile(archive, logFileBytes(oldEvents(2) + w.eventLines().mid(0, 1))));
    w.prompts.answers = {true};
    w.prompts.files = {archive};
    childNamed<QPushButton>(w.form, "SaveSyncBut")->click();
    const QByteArray inStep = readFile(report);
    QVERIFY(inStep.contains(
        w.eventLines().last().left(8))); // the report of the archive with the table in it
    const QByteArray archived = readFile(archive);
    QVERIFY(writeFile(report, "the report of the archive before"));
    w.prompts.take();

    w.prompts.answers = {true};
    w.prompts.files = {archive};
    childNamed<QPushButton>(w.form, "SaveSyncBut")->click();
    QCOMPARE(
        w.prompts.take(),
        (QStringList{u"question: "_s + SyncStartQuestion(),
                     u"message: Архивный файл не обновлен, т.к. все события на вкладке "
                     u"'Содержимое журнала' содержатся в указанном файле."_s,
                     u"message: Отчет к архиву «%1» не совпадал с архивом (похоже, прошлая "
                     u"синхронизация была прервана) и записан заново."_s.arg(native(report))}));
    QCOMPARE(readFile(report), inStep);
    QCOMPARE(readFile(archive), archived);
}

// A reception ends while a dialog of an action is open: the window's event loop runs the
// hand-over then, and the action goes on with the table the window now shows. The table is a log
// opened during the reception; the chosen file is older than both it and the received events.
void TestActions::synchronisationReadsTheTableAfterItsDialogs_data()
{
    QTest::addColumn<QString>("dialog");   // the dialog open when the reception ends
    QTest::addColumn<int>("opened");       // events of the log opened before
    QTest::addColumn<int>("received");     // events the panel sends
    QTest::addColumn<bool>("overlapping"); // the chosen file overlaps the received events
    QTest::addColumn<bool>("written");

    const QString first = u"question: Укажите файл"_s;
    const QString file = u"file: Указать файл с событиями"_s;
    const QString gap = u"question: Внимание!"_s;
    QTest::newRow("first question, 3000 events opened") << first << 3000 << 25 << false << true;
    QTest::newRow("file dialog, 3000 events opened") << file << 3000 << 25 << false << true;
    QTest::newRow("gap question, 3000 events opened") << gap << 3000 << 25 << false << true;
    QTest::newRow("file dialog, 20 events opened") << file << 20 << 25 << false << true;
    QTest::newRow("gap question, 20 events opened") << gap << 20 << 25 << false << true;
    // Before the gap question the table lay wholly before the file; now they overlap.
    QTest::newRow("gap question, table now overlapping") << gap << 3000 << 25 << true << true;
    QTest::newRow("file dialog, empty log received") << file << 20 << 0 << false << false;
    QTest::newRow("gap question, empty log received") << gap << 20 << 0 << false << false;
}

void TestActions::synchronisationReadsTheTableAfterItsDialogs()
{
    QFETCH(QString, dialog);
    QFETCH(int, opened);
    QFETCH(int, received);
    QFETCH(bool, overlapping);
    QFETCH(bool, written);

    QTemporaryDir dir;
    const QString archive = dir.filePath(u"Archive_Sobytex-LK.mes"_s);
    QList<QByteArray> chosenLines;
    if (overlapping) {
        // One event of the chosen file's own, at the stamp of the first received one, then the
        // first ten received events.
        Window probe;
        probe.download();
        const QList<QByteArray> demo = probe.eventLines();
        chosenLines << demo.first().left(18) + Cp1251::encode(u"Снят *объект*Снят*пульт*"_s);
        chosenLines << demo.mid(0, 10);
    } else {
        chosenLines << Cp1251::encode(u"01.01.05*10:00:00*Снят *объект*Снят*пульт*"_s)
                    << Cp1251::encode(u"02.01.05*11:00:00*Взят *объект*Взят*пульт*"_s);
    }
    const QString chosen = dir.filePath(u"chosen.mes"_s);
    QVERIFY(writeFile(chosen, logFileBytes(chosenLines)));
    const QString openedPath = dir.filePath(u"opened.mes"_s);
    QVERIFY(writeFile(openedPath, logFileBytes(oldEvents(opened))));

    Window w;
    w.events = received;
    w.startHeldReception();
    w.open(openedPath);
    QCOMPARE(w.form.events().rowCount(), opened + 1);
    w.prompts.take();

    w.prompts.answers = {true, true};
    w.prompts.files = {chosen};
    w.prompts.during(dialog, [&w] { w.endReception(); });
    childNamed<QPushButton>(w.form, "SaveSyncBut")->click();
    QVERIFY(!w.form.receptionRunning());
    QCOMPARE(w.form.events().rowCount(), received + 1);
    const QStringList shown = w.prompts.take();

    if (!written) {
        QCOMPARE(shown.last(), u"message: Вкладка 'Содержимое журнала' пустая. Синхронизация "
                               u"событий невозможна."_s);
        QVERIFY(!QFile::exists(archive));
        return;
    }
    // The archive holds the received events, as the window shows them, never the opened ones.
    const QList<QByteArray> lines = logLines(readFile(archive));
    const QList<QByteArray> table = w.eventLines();
    QCOMPARE(lines.mid(lines.size() - received), table);
    if (overlapping) {
        QCOMPARE(lines.size(), 1 + received);
        QCOMPARE(lines.first(), chosenLines.first());
    } else {
        QCOMPARE(lines.size(), 2 + 1 + received);
        QCOMPARE(lines.mid(0, 2), chosenLines);
        QVERIFY(lines.at(2).startsWith(" *")); // the gap's marker row
    }
    QVERIFY(w.form.statusText().contains(u"Archive_Sobytex-LK"_s));
    QVERIFY(!QApplication::overrideCursor());
}

void TestActions::savingReadsTheTableAfterItsDialog_data()
{
    QTest::addColumn<bool>("closing"); // saved by the closing question, not the button
    QTest::addColumn<int>("received");
    QTest::newRow("save all") << false << 25;
    QTest::newRow("save all, empty log received") << false << 0;
    // Closing stops the reception before its question: nothing is handed over afterwards.
    QTest::newRow("closing") << true << 25;
}

void TestActions::savingReadsTheTableAfterItsDialog()
{
    QFETCH(bool, closing);
    QFETCH(int, received);

    QTemporaryDir dir;
    const QString openedPath = dir.filePath(u"opened.mes"_s);
    const QList<QByteArray> opened = oldEvents(3000);
    QVERIFY(writeFile(openedPath, logFileBytes(opened)));
    const QString saved = dir.filePath(u"saved.mes"_s);

    Window w;
    w.form.show();
    w.events = received;
    w.startHeldReception();
    w.open(openedPath);
    w.prompts.take();

    w.prompts.files = {saved};
    w.prompts.during(u"file: Сохранить всё содержимое журнала"_s, [&w] { w.endReception(); });
    if (closing) {
        w.prompts.answers = {true};
        QVERIFY(w.form.close());
        QCOMPARE(w.prompts.take(), QStringList{Unsaved});
        QCOMPARE(logLines(readFile(saved)), opened);
        QCOMPARE(w.form.events().rowCount(), 3000 + 1);
        QVERIFY(w.form.logSaved());
        return;
    }
    childNamed<QPushButton>(w.form, "SaveButton")->click();
    QCOMPARE(w.form.events().rowCount(), received + 1);
    if (received == 0) {
        QCOMPARE(w.prompts.take().last(), u"message: Нет событий для записи!"_s);
        QVERIFY(!QFile::exists(saved));
        QVERIFY(!w.form.logSaved());
        return;
    }
    QCOMPARE(logLines(readFile(saved)), w.eventLines());
    QVERIFY(w.form.logSaved());
    QCOMPARE(w.form.statusText(),
             u"Записано в "_s + QDir::toNativeSeparators(dir.filePath(u"saved.doc"_s)));
}

void TestActions::openMeetsTheReceptionEnd_data()
{
    QTest::addColumn<bool>("whileReading"); // else while the open dialog is open
    QTest::newRow("open dialog") << false;
    QTest::newRow("reading the file") << true;
}

void TestActions::openMeetsTheReceptionEnd()
{
    QFETCH(bool, whileReading);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"opened.mes"_s);
    const QList<QByteArray> opened = oldEvents(3000);
    QVERIFY(writeFile(path, logFileBytes(opened)));

    Window w;
    w.startHeldReception();
    if (whileReading) {
        // The reception ends while the worker reads: the log arrives once the file is in.
        auto *once = new QObject(&w.form);
        connect(childNamed<QProgressBar>(w.form, "pb1"), &QProgressBar::valueChanged, once,
                [&w, once](int value) {
                    if (value > 0 && value < 100) {
                        delete once;
                        w.endReception();
                    }
                });
    } else {
        // The received log is in the table when the file chosen replaces it.
        w.prompts.during(u"file: Открыть файл с событиями"_s, [&w] { w.endReception(); });
    }
    w.open(path);
    QVERIFY(!w.form.receptionRunning());
    QCOMPARE(w.prompts.take(), QStringList{SuccessMessage});
    if (whileReading) {
        QCOMPARE(w.form.events().rowCount(), DemoEvents + 1);
        QCOMPARE(w.form.statusText(), Success);
        QVERIFY(childNamed<QPushButton>(w.form, "ReadButton")->isEnabled() &&
                !childNamed<QPushButton>(w.form, "CancelButton")->isEnabled());
    } else {
        QCOMPARE(w.eventLines(), opened);
        QCOMPARE(w.form.statusText(), u"Чтение журнала из файла (opened.mes) завершено."_s);
    }
    QCOMPARE(childNamed<QTableView>(w.form, "StringGrid1")->model()->rowCount(),
             w.form.events().rowCount() - 1);
    QCOMPARE(childNamed<QProgressBar>(w.form, "pb1")->value(), 0);
    QVERIFY(!QApplication::overrideCursor());
}

void TestActions::dialogsWithoutTablesMeetTheReceptionEnd()
{
    QTemporaryDir dir;
    const QString openedPath = dir.filePath(u"opened.mes"_s);
    QVERIFY(writeFile(openedPath, logFileBytes(oldEvents(20))));

    // The settings dialog, from the menu and from the first question of synchronisation.
    for (const bool fromSync : {false, true}) {
        Window w;
        w.startHeldReception();
        w.open(openedPath);
        ArchiveSettingsDialog *settings = w.settings;
        QTimer::singleShot(0, settings, [&w, settings] {
            w.endReception();
            childNamed<QComboBox>(*settings, "ExtValue")->setCurrentIndex(1);
            childNamed<QPushButton>(*settings, "Confirm")->click();
        });
        if (fromSync) {
            w.prompts.answers = {false};
            childNamed<QPushButton>(w.form, "SaveSyncBut")->click();
        } else {
            childNamed<QAction>(w.form, "ArchiveSet")->trigger();
        }
        QVERIFY(!settings->isVisible());
        QCOMPARE(w.form.settingsState().ReportAsDoc, quint8(0));
        QCOMPARE(w.form.events().rowCount(), DemoEvents + 1);
        QCOMPARE(w.prompts.dialogs.size(), 1); // Open's: synchronisation went no further
    }

    // The filter's error box: the report stays as it was, the received log comes in.
    const QString badDate = dir.filePath(u"bad-date.mes"_s);
    QVERIFY(writeFile(
        badDate, Cp1251::encode(u"2\r\n05.03.07*10:00:00*Тревога *объект*Тревога ШС:*пульт*\r\n"
                                u"5.3.07xx*10:00:00*Снят *объект*x*пульт*\r\n")));
    Window w;
    w.startHeldReception();
    w.open(badDate);
    childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(1);
    childNamed<QCheckBox>(w.form, "ByDate")->click();
    w.prompts.during(u"error: "_s, [&w] { w.endReception(); });
    childNamed<QPushButton>(w.form, "RunSearch")->click();
    QCOMPARE(w.form.events().rowCount(), DemoEvents + 1);
    QCOMPARE(w.form.report().rowCount(), 2);
    QVERIFY(!childNamed<QTabWidget>(w.form, "PageControl1")->isTabVisible(2));
}

void TestActions::screenshots()
{
    // The three tabs as a user sees them after a download of the demonstration log and a search,
    // for looking at and for the README.
    Window w;
    w.events = DemoLog::DefaultEvents;
    auto *ports = childNamed<PortComboBox>(w.form, "PortNumber");
    ports->setCurrentIndex(ports->count() - 1);
    w.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.form));
    w.download();
    childNamed<QCheckBox>(w.form, "ByEvent")->click();
    childNamed<QCheckBox>(w.form, "Alarm")->setChecked(true);
    childNamed<QCheckBox>(w.form, "Fire")->setChecked(true);
    childNamed<QCheckBox>(w.form, "ByConfirm")->click();
    childNamed<QPushButton>(w.form, "RunSearch")->click();
    QVERIFY(childNamed<QTabWidget>(w.form, "PageControl1")->isTabVisible(2));

    const QString folder = QStringLiteral(SOBYTEX_SCREENSHOT_DIR);
    QVERIFY(QDir().mkpath(folder));
    const char *names[] = {"main-events.png", "main-filters.png", "main-report.png"};
    for (int tab = 0; tab < 3; ++tab) {
        childNamed<QTabWidget>(w.form, "PageControl1")->setCurrentIndex(tab);
        QApplication::processEvents();
        QVERIFY(w.form.grab().save(folder + u'/' + QString::fromLatin1(names[tab])));
    }
}

QTEST_MAIN(TestActions)
#include "tst_actions.moc"
