// The whole window walked as a user does, in each language: every window, dialog, tab, menu item,
// the find bar, the statistics, the settings, the network port, the about box, the help, the print
// preview and the pages printed, the exports, a set of messages and questions and the status line
// after a download, a save and an open. Every text a person reads is collected with where it was
// found. In Russian the collection is compared with tests/app/data/walk-ru.txt, the program's
// texts as they have always been (SOBYTEX_WRITE_WALK=1 writes that file anew from this run); in
// English no text may hold a Cyrillic letter outside the paths of files. The files a download
// filtered, saved and synchronised writes are the same, byte for byte, in either language.
#include "support/FindWidget.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include "app/About.h"
#include "app/ElidingLabel.h"
#include "app/EventListDialog.h"
#include "app/FindBar.h"
#include "app/HelpWindow.h"
#include "app/Main.h"
#include "app/PortComboBox.h"
#include "app/PrintDialogs.h"
#include "app/StatsWindow.h"
#include "app/TopBars.h"
#include "app/WidgetPrompts.h"
#include "archive/Settings.h"
#include "common/UiLanguage.h"
#include "sim/DemoLog.h"
#include "sim/SimulatedPanelPort.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Prints to a PDF file instead of a printer, as if the user pressed "print" in the preview.
class PdfPrintDialogs : public PrintDialogs {
public:
    QString pdfPath;
    bool preview(QPrinter &printer, const std::function<void(QPrinter &)> &paint) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        paint(printer);
        return true;
    }
    bool choosePrinter(QPrinter &printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    }
};

// Every text the walk met, each as "where | text", one line each.
class Texts {
public:
    QStringList lines;
    // The beginnings of lines the walk could not read, for want of a tool.
    QStringList unread;

    void notRead(const QString &lineStart, const QString &tool)
    {
        qWarning("%s: not read back, %s is missing", qPrintable(lineStart), qPrintable(tool));
        unread << lineStart;
    }

    // Paths in this folder read "<folder>/...": the walk's folder is new on every run.
    void setFolder(const QString &folder) { m_folder = QDir::toNativeSeparators(folder); }

    void add(const QString &where, const QString &text)
    {
        if (text.trimmed().isEmpty())
            return;
        lines << where + u" | "_s + normalised(text);
    }
    void add(const QString &where, const QStringList &texts)
    {
        for (const QString &text : texts)
            add(where, text);
    }
    // The menu, its submenus and their items: captions, tips and keys.
    void addMenu(const QString &where, const QMenu *menu)
    {
        add(where + u" title"_s, menu->title());
        for (const QAction *action : menu->actions())
            addAction(where + u'/' +
                          (action->menu() ? action->menu()->objectName() : action->objectName()),
                      action);
    }
    void addAction(const QString &where, const QAction *action)
    {
        if (!action->isVisible() || action->isSeparator())
            return;
        if (action->menu()) {
            addMenu(where, action->menu());
            return;
        }
        add(where, action->text());
        QString caption = action->text();
        if (action->toolTip() != caption.remove(u'&'))
            add(where + u" tip"_s, action->toolTip());
        add(where + u" status tip"_s, action->statusTip());
        add(where + u" key"_s, action->shortcut().toString(QKeySequence::NativeText));
    }
    // The table's headings and, column by column, each text its rows show (once).
    void addTable(const QString &where, const QAbstractItemModel *model)
    {
        for (int c = 0; c < model->columnCount(); ++c)
            add(where + u" heading"_s, model->headerData(c, Qt::Horizontal).toString());
        for (int c = 0; c < model->columnCount(); ++c) {
            std::set<QString> seen;
            for (int r = 0; r < model->rowCount(); ++r)
                seen.insert(model->data(model->index(r, c)).toString());
            // The numbers, dates and times are the log's own.
            static const QRegularExpression figures(u"^[\\d .:]*$"_s);
            for (const QString &text : seen) {
                if (!figures.match(text).hasMatch())
                    add(where + u" column %1"_s.arg(c), text);
            }
        }
    }
    // A window and what it holds, as far as it shows it.
    void addWindow(const QString &where, const QWidget *window)
    {
        add(where + u" title"_s, window->windowTitle());
        add(where + u" tip"_s, window->toolTip());
        for (const QWidget *w : window->findChildren<QWidget *>()) {
            if (w->window() != window->window() || !w->isVisibleTo(window))
                continue;
            addWidget(where + u'/' + path(w, window), w);
        }
        for (const QAction *action : window->actions())
            addAction(where + u" action "_s + action->objectName(), action);
    }
    // The texts a widget draws itself, read from a PDF it is painted on.
    void addPainted(const QString &where, QWidget *widget, const QString &pdfPath)
    {
        {
            QPdfWriter pdf(pdfPath);
            pdf.setResolution(96);
            pdf.setPageSize(QPageSize(widget->size(), QPageSize::Point));
            pdf.setPageMargins({});
            QPainter painter(&pdf);
            widget->render(&painter);
        }
        const std::optional<QStringList> pages = pdfPages(pdfPath);
        QVERIFY2(pages, qPrintable(where + u": pdftotext could not read the picture"_s));
        for (const QString &page : *pages)
            add(where + u" drawn"_s, pageLines(page));
    }
    // The lines of a page as pdftotext lays them out, each with its words one space apart.
    static QStringList pageLines(const QString &page)
    {
        QStringList out;
        for (QString line : page.split(u'\n')) {
            line = line.simplified();
            if (!line.isEmpty())
                out << line;
        }
        return out;
    }

private:
    static QString path(const QWidget *w, const QWidget *window)
    {
        QStringList names;
        for (const QWidget *p = w; p && p != window; p = p->parentWidget()) {
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(u"qt_"_s))
                names.prepend(p->objectName());
        }
        names << QString::fromLatin1(w->metaObject()->className());
        return names.join(u'/');
    }

    void addWidget(const QString &where, const QWidget *w)
    {
        // The machine's own: the folders Qt's file dialog has been in, the printers of the print
        // dialog and what they are.
        static const QStringList machines{u"lookInCombo"_s, u"printers"_s, u"location"_s, u"type"_s,
                                          u"filename"_s};
        if (machines.contains(w->objectName()))
            return;
        // The system's serial devices are listed with the program's own entries: those are
        // collected on their own.
        if (qobject_cast<const PortComboBox *>(w))
            return;
        add(where + u" tip"_s, w->toolTip());
        add(where + u" status tip"_s, w->statusTip());
        add(where + u" what's this"_s, w->whatsThis());
        if (qobject_cast<const ElidingLabel *>(w)) {
            // Shortened to the room it has; its tip has it whole.
        } else if (auto *label = qobject_cast<const QLabel *>(w)) {
            add(where, label->text());
        } else if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
            add(where, button->text());
        } else if (auto *group = qobject_cast<const QGroupBox *>(w)) {
            add(where, group->title());
        } else if (auto *edit = qobject_cast<const QLineEdit *>(w)) {
            // A combo box's or spin box's own field shows what they show.
            if (!qobject_cast<const QComboBox *>(w->parentWidget()) &&
                !qobject_cast<const QAbstractSpinBox *>(w->parentWidget()))
                add(where, edit->text());
            add(where + u" placeholder"_s, edit->placeholderText());
        } else if (auto *combo = qobject_cast<const QComboBox *>(w)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            add(where + u" items"_s, items.join(u" | "_s));
        } else if (auto *spin = qobject_cast<const QSpinBox *>(w)) {
            add(where + u" prefix"_s, spin->prefix());
            add(where + u" suffix"_s, spin->suffix());
            add(where + u" special"_s, spin->specialValueText());
        } else if (auto *tabs = qobject_cast<const QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(where + u" tab"_s, tabs->tabText(i));
                add(where + u" tab tip"_s, tabs->tabToolTip(i));
            }
        } else if (auto *table = qobject_cast<const QTableView *>(w)) {
            addTable(where, table->model());
        } else if (auto *browser = qobject_cast<const QTextBrowser *>(w)) {
            add(where + u" page"_s, browser->documentTitle());
        } else if (auto *bar = qobject_cast<const QMenuBar *>(w)) {
            for (const QAction *action : bar->actions())
                addAction(where, action);
        } else if (auto *tools = qobject_cast<const QToolBar *>(w)) {
            for (const QAction *action : tools->actions())
                addAction(where + u" tool"_s, action);
        }
    }

    // The walk's own folder and today's date and time vary from run to run.
    QString normalised(QString text) const
    {
        text.replace(m_folder, u"<folder>"_s);
        text.replace(QDir::fromNativeSeparators(m_folder), u"<folder>"_s);
        // The user's documents folder is named by the system and the user's language.
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        text.replace(QDir::toNativeSeparators(documents), u"<home>/Documents"_s);
        text.replace(QDir::toNativeSeparators(QDir::homePath()), u"<home>"_s);
        // Paths alike on every system: "<folder>/no/such/folder".
        static const QRegularExpression path(u"<(folder|home)>[^\\s«»\"]*"_s);
        for (auto match = path.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            text.replace(found.capturedStart(), found.capturedLength(),
                         QDir::fromNativeSeparators(found.captured()));
        }
        const QDate today = QDate::currentDate();
        for (const QString &format : {u"dd.MM.yyyy"_s, u"dd.MM.yy"_s}) {
            const QRegularExpression now(QRegularExpression::escape(today.toString(format)) +
                                         u"( \\d\\d:\\d\\d(:\\d\\d)?)?"_s);
            text.replace(now, u"<today>"_s);
        }
        // The names proposed for a file, "report-LK_19-December".
        text.replace(QLocale::c().toString(today, u"d-MMMM"_s), u"<today>"_s);
        text.replace(u'\n', u"\\n"_s);
        return text;
    }

    QString m_folder;
};

// Runs look on the modal dialog that opens, then closes it with reject unless look closed it;
// open is what opens it.
// False when none opened.
bool whileModal(const std::function<void()> &open, const std::function<void(QDialog &)> &look)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || seen || !dialog->isVisible())
            return;
        seen = true;
        poll.stop();
        QApplication::processEvents();
        look(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    open();
    return seen;
}

// The demo log of the simulated panel, as every walk downloads it.
std::unique_ptr<BytePort> demoPanel(const PortEntry &, int)
{
    return std::make_unique<SimulatedPanelPort>(
        DemoLog::make(DemoLog::DefaultSeed, 120, QDateTime(QDate(2007, 3, 14), QTime(18, 0))),
        PanelSimulator::Options{}, 5);
}

// The main window as the program builds it, with its dialogs, a temporary start-up folder and the
// simulated panel as its port.
struct Window {
    QTemporaryDir ownFolder;
    QString folder; // the start-up folder, where the files go
    ScriptedPrompts prompts{ScriptedPrompts::Decline};
    std::unique_ptr<MainWindow> form;
    ArchiveSettingsDialog *settings = nullptr;
    AboutBox *about = nullptr;

    // In a new folder of its own unless one is given.
    explicit Window(UiLanguage language, const QString &startFolder = {})
        : folder(startFolder.isEmpty() ? ownFolder.path() : startFolder)
    {
        // A first start is Russian; the user switches through the menu, with the window built.
        UseUiLanguage(UiLanguage::Russian);
        form = std::make_unique<MainWindow>(prompts, QDate(2007, 3, 15));
        settings = new ArchiveSettingsDialog(form.get(), form->settingsState(), prompts, folder);
        form->setSettingsDialog(settings);
        MainWindow *window = form.get();
        ArchiveSettingsDialog *dialog = settings;
        settings->setHelpHook(
            [window, dialog](int topic) { window->showHelpTopic(topic, dialog); });
        about = new AboutBox(form->versionText(), form.get());
        form->setAboutBox(about);
        form->setReceptionPause(1);
        form->setPortFactory(demoPanel);
        form->show();
        childNamed<QAction>(*form, language == UiLanguage::English ? "EnglLang" : "RusLang")
            ->trigger();
    }
    ~Window() { UseUiLanguage(UiLanguage::Russian); }

    QString path(const QString &name) const { return QDir(folder).filePath(name); }
    template <typename T> T *named(const char *name) const { return childNamed<T>(*form, name); }
    void click(const char *name) const
    {
        QPushButton *button = named<QPushButton>(name);
        if (!button->isEnabled())
            QTest::qFail(qPrintable(u"%1 is disabled"_s.arg(QLatin1String(name))), __FILE__,
                         __LINE__);
        button->click();
    }
    void trigger(const char *action) const { named<QAction>(action)->trigger(); }
    void showTab(int index) const { named<QTabWidget>("PageControl1")->setCurrentIndex(index); }

    // The port list's entry of the kind, whatever language it is named in.
    int portOf(PortEntry::Kind kind) const
    {
        const QList<PortEntry> &entries = form->portEntries();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).kind == kind)
                return i;
        }
        QTest::qFail("no such entry in the port list", __FILE__, __LINE__);
        return 0;
    }
    void download()
    {
        named<QComboBox>("PortNumber")->setCurrentIndex(portOf(PortEntry::Kind::Simulated));
        click("ReadButton");
        QTRY_VERIFY_WITH_TIMEOUT(!form->receptionRunning(), 20000);
    }
    // The filter's report of the alarms.
    void filterAlarms()
    {
        showTab(1);
        named<QCheckBox>("ByEvent")->setChecked(true);
        named<QCheckBox>("Alarm")->setChecked(true);
        click("RunSearch");
    }
};

} // namespace

class TestWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void russianAsAlways();
    void englishHasNoCyrillic();
    void sameFilesInBothLanguages();

private:
    // Walks the whole window in the language and collects what it shows.
    void walk(UiLanguage language, Texts &texts);
    void walkMessages(Window &w, Texts &texts);
    void walkDialogs(Window &w, Texts &texts);
    void walkOutput(Window &w, Texts &texts);
};

void TestWalk::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestWalk::walk(UiLanguage language, Texts &texts)
{
    Window w(language);
    texts.setFolder(w.folder);
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    QCOMPARE(CurrentUiLanguage(), language);
    texts.add(u"start status"_s, w.form->statusText());

    // The port list: the entries the program names itself (the system's devices are its own).
    QStringList ports;
    for (const PortEntry &entry : w.form->portEntries()) {
        if (entry.kind != PortEntry::Kind::Device)
            ports << entry.text;
    }
    texts.add(u"ports"_s, ports.join(u" | "_s));

    w.download();
    texts.add(u"download"_s, w.prompts.take());
    texts.add(u"download status"_s, w.form->statusText());
    texts.add(u"download source"_s, w.form->sourceText());
    texts.addWindow(u"main"_s, w.form.get());

    // The find bar over the event table, with the count of what it found.
    w.trigger("Find");
    auto *bar = w.named<QWidget>("TabSheet1")->findChild<FindBar *>();
    QVERIFY(bar && bar->isVisible());
    auto *findText = childNamed<QLineEdit>(*bar, "FindText");
    findText->setText(u"1"_s);
    QTRY_VERIFY(!bar->searching());
    texts.addWindow(u"find"_s, bar);
    findText->setText(u"#"_s);
    QTRY_VERIFY(!bar->searching());
    texts.add(u"find nothing"_s, bar->countText());
    bar->closeBar();

    // The filter tab with every criterion in use, then its report.
    w.showTab(1);
    for (const char *box :
         {"BySystem", "ByObject", "ByDate", "ByEvent", "ByConfirm", "Rpu", "Rpd", "zone"})
        w.named<QCheckBox>(box)->setChecked(true);
    texts.addWindow(u"filters"_s, w.named<QWidget>("TabSheet2"));
    for (const char *box :
         {"BySystem", "ByObject", "ByDate", "ByEvent", "ByConfirm", "Rpu", "Rpd", "zone"})
        w.named<QCheckBox>(box)->setChecked(false);
    w.filterAlarms();
    texts.add(u"filter"_s, w.prompts.take());
    texts.add(u"filter status"_s, w.form->statusText());
    texts.addWindow(u"report"_s, w.named<QWidget>("TabSheet3"));

    walkMessages(w, texts);
    walkDialogs(w, texts);
    walkOutput(w, texts);

    // The program's file dialogs, as the actions set them up.
    for (const FileDialogSpec &spec : std::as_const(w.prompts.dialogs)) {
        texts.add(u"file dialog"_s, spec.title);
        texts.add(u"file dialog types"_s, spec.filter);
        texts.add(u"file dialog name"_s, spec.proposedName);
    }
}

void TestWalk::walkMessages(Window &w, Texts &texts)
{
    // Closing with the download unsaved asks; "Отмена" keeps the window.
    w.prompts.choices = {UserPrompts::Answer::Cancel};
    w.form->close();
    QVERIFY(w.form->isVisible());
    texts.add(u"close unsaved"_s, w.prompts.take());

    // Save all, then again over the same file, declined.
    w.showTab(0);
    w.prompts.files = {w.path(u"log.mes"_s)};
    w.click("SaveButton");
    texts.add(u"save"_s, w.prompts.take());
    texts.add(u"save status"_s, w.form->statusText());
    w.prompts.files = {w.path(u"log.mes"_s)};
    w.prompts.answers = {false};
    w.click("SaveButton");
    texts.add(u"save over"_s, w.prompts.take());

    // A filter that finds nothing: before the first event.
    w.showTab(1);
    w.named<QCheckBox>("ByEvent")->setChecked(false);
    w.named<QCheckBox>("ByDate")->setChecked(true);
    w.named<QComboBox>("YearTo")->setCurrentIndex(0);
    w.named<QComboBox>("YearFrom")->setCurrentIndex(0);
    w.named<QComboBox>("MonthTo")->setCurrentIndex(0);
    w.named<QComboBox>("DateTo")->setCurrentIndex(0);
    w.click("RunSearch");
    texts.add(u"filter nothing"_s, w.prompts.take());
    texts.add(u"filter nothing status"_s, w.form->statusText());
    w.trigger("ExportCsv");
    texts.add(u"export nothing"_s, w.prompts.take());
    w.named<QCheckBox>("ByDate")->setChecked(false);
    w.showTab(0);

    // A file that is not there, one that is no log, then the saved one.
    w.prompts.files = {w.path(u"missing.mes"_s)};
    w.click("LoadButton");
    texts.add(u"open missing"_s, w.prompts.take());
    texts.add(u"open missing status"_s, w.form->statusText());
    QVERIFY(writeFile(w.path(u"broken.mes"_s), "not a log\r\n"));
    w.prompts.files = {w.path(u"broken.mes"_s)};
    w.click("LoadButton");
    texts.add(u"open broken"_s, w.prompts.take());
    w.prompts.files = {w.path(u"log.mes"_s)};
    w.click("LoadButton");
    texts.add(u"open"_s, w.prompts.take());
    texts.add(u"open status"_s, w.form->statusText());
    texts.add(u"open source"_s, w.form->sourceText());

    // Save with synchronisation against the log just saved, which holds nothing new, then a
    // selection of the report.
    w.prompts.answers = {true, true, true};
    w.prompts.files = {w.path(u"log.mes"_s)}; // the archive goes beside it
    w.click("SaveSyncBut");
    texts.add(u"sync"_s, w.prompts.take());
    texts.add(u"sync status"_s, w.form->statusText());
    w.filterAlarms();
    w.prompts.take();
    w.prompts.files = {w.path(u"alarms.mes"_s)};
    w.click("SaveAsButton");
    texts.add(u"save selection"_s, w.prompts.take());
    texts.add(u"save selection status"_s, w.form->statusText());
    w.showTab(0);

    // Qt's own message box, file dialog and print dialog: their captions, labels and buttons.
    WidgetPrompts real(w.form.get());
    QVERIFY(whileModal([&] { real.questionOrCancel(u"?"_s); },
                       [&](QDialog &box) { texts.addWindow(u"message box"_s, &box); }));
    QVERIFY(!w.prompts.openDialogs.isEmpty());
    QVERIFY(
        whileModal([&] { real.openFile(w.prompts.openDialogs.constFirst()); },
                   [&](QDialog &dialog) { texts.addWindow(u"file dialog window"_s, &dialog); }));
#ifdef Q_OS_WIN
    texts.notRead(u"print dialog"_s, u"Qt's own print dialog (Windows shows its own)"_s);
#else
    WidgetPrintDialogs printDialogs(w.form.get());
    QVERIFY(whileModal(
        [&] {
            QPrinter printer;
            printDialogs.choosePrinter(printer);
        },
        [&](QDialog &dialog) { texts.addWindow(u"print dialog"_s, &dialog); }));
#endif
}

void TestWalk::walkDialogs(Window &w, Texts &texts)
{
    // The settings dialog and its help.
    QVERIFY(whileModal([&] { w.trigger("ArchiveSet"); },
                       [&](QDialog &dialog) {
                           texts.addWindow(u"settings"_s, &dialog);
                           QTest::keyClick(&dialog, Qt::Key_F1);
                           HelpWindow *help = w.form->helpWindow();
                           QVERIFY(help && help->isVisible());
                           texts.addWindow(u"settings help"_s, help);
                           help->close();
                       }));
    QVERIFY(whileModal([&] { w.trigger("About"); },
                       [&](QDialog &about) { texts.addWindow(u"about"_s, &about); }));
    w.trigger("N7"); // the help's contents
    HelpWindow *help = w.form->helpWindow();
    QVERIFY(help && help->isVisible());
    texts.addWindow(u"help"_s, help);
    help->close();

    // "Сетевой порт ...", the port list's own entry.
    QComboBox *ports = w.named<QComboBox>("PortNumber");
    const int network = w.portOf(PortEntry::Kind::Network);
    QVERIFY(whileModal(
        [&] {
            ports->setCurrentIndex(network);
            w.form->portChosen(network);
        },
        [&](QDialog &dialog) {
            texts.addWindow(u"network port"_s, &dialog);
            // What it says of an address that is none.
            childNamed<QLineEdit>(dialog, "NetworkHost")->setText(u"no such host!"_s);
            texts.add(u"network port problem"_s,
                      childNamed<QLabel>(dialog, "NetworkProblem")->text());
        }));
    texts.add(u"network port cancelled"_s, w.form->statusText());

    // The statistics of the event table, the list of a bar's events and the picture's texts.
    w.showTab(0);
    w.trigger("Statistics");
    StatsWindow *stats = w.form->statsWindow();
    QVERIFY(stats && QTest::qWaitForWindowExposed(stats));
    texts.addWindow(u"statistics"_s, stats);
    texts.add(u"statistics summary"_s, stats->summary());
    if (havePdfText())
        texts.addPainted(u"statistics picture"_s, childNamed<QWidget>(*stats, "StatsPicture"),
                         w.path(u"stats.pdf"_s));
    else
        texts.notRead(u"statistics picture"_s, u"pdftotext"_s);
    TopBars *zones = stats->topBars(SourceKind::Zone, EventKind::Alarm);
    QVERIFY(zones && !zones->top().empty());
    QTest::mouseClick(zones, Qt::LeftButton, {}, zones->barRect(0).center().toPoint());
    QVERIFY(stats->eventList());
    texts.addWindow(u"statistics list"_s, stats->eventList());
    stats->eventList()->close();
    // A picture that cannot be written.
    w.prompts.files = {w.path(u"no/such/folder/stats.png"_s)};
    stats->savePicture();
    texts.add(u"statistics save failed"_s, w.prompts.take());
    w.prompts.files = {w.path(u"stats.png"_s)};
    stats->savePicture();
    texts.add(u"statistics saved"_s, stats->statusText());
    stats->close();
}

void TestWalk::walkOutput(Window &w, Texts &texts)
{
    w.showTab(0);
    // Qt's print preview as the window shows it: its tools.
    w.form->setPrintDialogs(std::make_shared<WidgetPrintDialogs>(w.form.get()));
    QVERIFY(whileModal([&] { w.trigger("PrintTable"); },
                       [&](QDialog &preview) { texts.addWindow(u"print preview"_s, &preview); }));
    w.prompts.take();

    // The pages printed and saved as PDF: the first page's text.
    auto printer = std::make_shared<PdfPrintDialogs>();
    printer->pdfPath = w.path(u"printed.pdf"_s);
    w.form->setPrintDialogs(printer);
    w.trigger("PrintTable");
    texts.add(u"print status"_s, w.form->statusText());
    w.prompts.files = {w.path(u"saved.pdf"_s)};
    w.trigger("SavePdf");
    texts.add(u"pdf status"_s, w.form->statusText());
    if (havePdfText()) {
        for (const char *file : {"printed.pdf", "saved.pdf"}) {
            const std::optional<QStringList> pages = pdfPages(w.path(QString::fromLatin1(file)));
            QVERIFY(pages && !pages->isEmpty());
            texts.add(u"page of "_s + QString::fromLatin1(file), Texts::pageLines(pages->first()));
        }
    } else {
        texts.notRead(u"page of "_s, u"pdftotext"_s);
    }

    // The CSV file: its heading and first rows.
    w.prompts.files = {w.path(u"table.csv"_s)};
    w.trigger("ExportCsv");
    texts.add(u"csv status"_s, w.form->statusText());
    const QList<QByteArray> csv = readFile(w.path(u"table.csv"_s)).split('\n');
    QVERIFY(csv.size() > 10);
    for (const QByteArray &line : csv.mid(0, 10))
        texts.add(u"csv"_s, QString::fromUtf8(line).trimmed());

    // The workbook as openpyxl reads it: its title and first rows.
    w.prompts.files = {w.path(u"table.xlsx"_s)};
    w.trigger("ExportXlsx");
    texts.add(u"workbook status"_s, w.form->statusText());
#ifndef Q_OS_WIN // Wine never sees a Linux python end
    QProcess python;
    python.start(
        u"/usr/bin/python3"_s,
        {u"-c"_s,
         u"import openpyxl, sys\n"
         u"b = openpyxl.load_workbook(sys.argv[1])\n"
         u"print(b.properties.title)\n"
         u"for s in b.worksheets:\n"
         u"    print(s.title)\n"
         u"    for r in s.iter_rows(max_row=10):\n"
         u"        print(' ; '.join('' if c.value is None else str(c.value) for c in r))\n"_s,
         w.path(u"table.xlsx"_s)});
    if (python.waitForStarted(60000) && python.waitForFinished(60000) && python.exitCode() == 0)
        texts.add(
            u"workbook"_s,
            QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts));
    else
        texts.notRead(u"workbook |"_s, u"python3-openpyxl"_s);
#else
    texts.notRead(u"workbook |"_s, u"python3-openpyxl"_s);
#endif
}

void TestWalk::russianAsAlways()
{
    Texts texts;
    walk(UiLanguage::Russian, texts);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(texts.lines.size() > 300);
    const QString collected = texts.lines.join(u'\n') + u'\n';
    if (qEnvironmentVariable("SOBYTEX_WRITE_WALK") == u"1"_s) {
        QVERIFY2(texts.unread.isEmpty(), "every tool the walk reads with is needed to write it");
        QVERIFY(writeFile(QStringLiteral(SOBYTEX_WALK_GOLDEN), collected.toUtf8()));
        qInfo("written: %s", SOBYTEX_WALK_GOLDEN);
        return;
    }
    QFile golden(u":/walk-ru.txt"_s);
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QStringList expected = QString::fromUtf8(golden.readAll()).split(u'\n');
    expected.removeIf([&](const QString &line) {
        return std::any_of(texts.unread.begin(), texts.unread.end(),
                           [&](const QString &start) { return line.startsWith(start); });
    });
    const QStringList got = collected.split(u'\n');
    // A text is known by its window, the kind of control that shows it and the text: the names
    // of the controls between may change without a text changing.
    const auto key = [](const QString &line) {
        const QString where = line.section(u" | "_s, 0, 0);
        return where.section(u'/', 0, 0) + u" … "_s + where.section(u'/', -1) + u" | "_s +
               line.section(u" | "_s, 1);
    };
    QStringList expectedKeys, gotKeys;
    std::transform(expected.begin(), expected.end(), std::back_inserter(expectedKeys), key);
    std::transform(got.begin(), got.end(), std::back_inserter(gotKeys), key);
    // Each text that differs, with its place, so one changed text reads as one line.
    QStringList differences;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (!gotKeys.contains(expectedKeys.at(i)))
            differences << u"gone:  "_s + expected.at(i);
    }
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (!expectedKeys.contains(gotKeys.at(i)))
            differences << u"new:   "_s + got.at(i);
    }
    // Each on a line of its own: a failure's message is cut short.
    for (const QString &difference : std::as_const(differences))
        qWarning("%s", qPrintable(difference));
    QVERIFY2(differences.isEmpty(),
             qPrintable(u"%1 texts differ, listed above: gone, and new"_s.arg(differences.size())));
    QCOMPARE(gotKeys, expectedKeys); // the same texts in the same order
}

void TestWalk::englishHasNoCyrillic()
{
    Texts texts;
    walk(UiLanguage::English, texts);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(texts.lines.size() > 300);
    // Paths are the files' own, in whatever language they were named: up to the quote that
    // closes them, else to the end.
    static const QRegularExpression path(u"<(folder|home)>[^\"«»]*"_s);
    QStringList offenders;
    for (const QString &line : std::as_const(texts.lines)) {
        const QString text = line.section(u" | "_s, 1).remove(path);
        if (std::any_of(text.begin(), text.end(),
                        [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x052F; }))
            offenders << line;
    }
    // Each on a line of its own: a failure's message is cut short.
    for (const QString &offender : std::as_const(offenders))
        qWarning("in Russian: %s", qPrintable(offender));
    QVERIFY2(offenders.isEmpty(), qPrintable(u"%1 texts in Russian, listed above with where they "
                                             u"were found"_s.arg(offenders.size())));
}

void TestWalk::sameFilesInBothLanguages()
{
    // A download filtered, saved, its selection saved and synchronised into an archive, with
    // the settings changed on the way: the same files, byte for byte, whichever language is
    // shown.
    // One folder for both: reports name the files they were saved with.
    QTemporaryDir folder;
    std::map<QString, QByteArray> written[2];
    for (const UiLanguage language : {UiLanguage::Russian, UiLanguage::English}) {
        for (const QString &name : entries(folder.path()))
            QVERIFY(QFile::remove(folder.filePath(name)));
        Window w(language, folder.path());
        QCOMPARE(CurrentUiLanguage(), language);
        w.download();
        QCOMPARE(w.form->events().rowCount(), 121);
        // Text reports instead of .doc ones: Settings.set is written.
        QVERIFY(whileModal([&] { w.trigger("ArchiveSet"); },
                           [&](QDialog &dialog) {
                               dialog.findChild<QComboBox *>()->setCurrentIndex(1);
                               for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
                                   if (button->text() == u"OK"_s)
                                       button->click();
                               }
                               QVERIFY(!dialog.isVisible());
                           }));
        w.filterAlarms();
        w.prompts.files = {w.path(u"alarms.mes"_s)};
        w.click("SaveAsButton");
        w.showTab(0);
        w.prompts.files = {w.path(u"log.mes"_s)};
        w.click("SaveButton");
        // An older log without a common boundary: the archive gets a gap row.
        QVERIFY(
            writeFile(w.path(u"older.mes"_s),
                      logFileBytes({"01.03.07*10:00:00*\xc2\xe7\xff\xf2 *\xee\xe1\xfa\xe5\xea\xf2"
                                    "17*  \xd8\xd1:*- - - 4- - - - *"})));
        w.prompts.files = {w.path(u"older.mes"_s)};
        w.prompts.answers = {true, true, true};
        w.click("SaveSyncBut");
        QVERIFY2(w.prompts.errors.isEmpty(), qPrintable(w.prompts.errors.join(u'\n')));
        QVERIFY2(QFile::exists(w.path(u"Archive_Sobytex-LK.mes"_s)),
                 qPrintable(w.prompts.shown.join(u'\n')));
        for (const QString &name : entries(folder.path()))
            written[language == UiLanguage::English][name] = readFile(w.path(name));
    }
    QStringList names;
    for (const auto &[name, bytes] : written[0])
        names << name;
    QCOMPARE(names, (QStringList{u"Archive_Sobytex-LK.mes"_s, u"Archive_Sobytex-LK.txt"_s,
                                 u"Settings.set"_s, u"alarms.mes"_s, u"alarms.txt"_s, u"log.mes"_s,
                                 u"log.txt"_s, u"older.mes"_s}));
    for (const auto &[name, bytes] : written[0]) {
        QVERIFY2(written[1].count(name), qPrintable(name + u" not written in English"_s));
        QVERIFY2(written[1][name] == bytes, qPrintable(name + u" differs in English"_s));
    }
    QCOMPARE(written[1].size(), written[0].size());
}

QTEST_MAIN(TestWalk)
#include "tst_walk.moc"
