#include "app/Main.h"

#include "app/About.h"
#include "app/ElidingLabel.h"
#include "app/EventTableModel.h"
#include "app/HelpWindow.h"
#include "app/Language.h"
#include "app/LongWork.h"
#include "app/MainNetwork.h"
#include "app/MainReception.h"
#include "app/PortComboBox.h"
#include "app/ProgramIcon.h"
#include "app/StatsWindow.h"
#include "app/WindowMemory.h"
#include "archive/SaveSync.h"
#include "archive/Settings.h"
#include "common/ActionError.h"
#include "common/UserPrompts.h"
#include "decode/DecodeRawLog.h"
#include "files/LogFile.h"
#include "files/SaveOpenActions.h"
#include "filter/CriteriaPanel.h"
#include "filter/FilterEngine.h"
#include "link/BytePort.h"
#include "link/ReceptionThread.h"
#include "sim/PortFactory.h"
#include "stats/EventStats.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <exception>
#include <memory>
#include <utility>

namespace {

enum Tab { EventsTab = 0, FiltersTab = 1, ReportTab = 2 };

} // namespace

MainWindow::MainWindow(UserPrompts &prompts, const QDate &today, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_prompts(prompts),
      m_portFactory([](const PortEntry &entry, int baud) { return CreateBytePort(entry, baud); })
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowIcon(ProgramIcon());

    m_eventsModel = new EventTableModel(m_events, this);
    m_reportModel = new EventTableModel(m_report, this);
    buildControls(today);
    m_longWork = new LongWorkOwner(m_progress, this);
    buildMenu();
    retranslate();

    // Start-up state: the first tab shown and highlighted, the report tab hidden, nothing to
    // save as a selection and nothing to stop.
    m_tabs->setTabVisible(ReportTab, false);
    m_tabs->setCurrentIndex(EventsTab);
    highlightTab(EventsTab);
    SaveAsButton->setEnabled(false);
    CancelButton->setEnabled(false);
    SaveChosen->setEnabled(false);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { tabChanged(); });

    placeOnScreen();
    chooseRememberedPort();
}

void MainWindow::placeOnScreen()
{
    // The designed size shows every column of the tables. The window may be made smaller (the
    // tables then scroll sideways) or larger (the tables and the filter tab take the room; the
    // port panel and the buttons keep theirs).
    QWidget *criteria = m_criteriaScroll;
    criteria->setMinimumSize(m_criteriaPanel->sizeHint());
    const QSize designed = sizeHint();
    for (QTableView *grid : {m_eventGrid, m_reportGrid})
        grid->setMinimumWidth(grid->minimumWidth() / 2);
    criteria->setMinimumSize(0, 0);
    // The layouts keep the sizes they worked out before the tables were allowed to narrow.
    const QList<QWidget *> parts{m_eventGrid, m_reportGrid, criteria, m_eventsTab,
                                 m_filterTab, m_reportTab,  m_tabs,   centralWidget()};
    for (QWidget *part : parts)
        part->updateGeometry();
    setMinimumSize(minimumSizeHint());

    if (const std::optional<WindowMemory::Place> remembered = WindowMemory::place()) {
        QRect normal = remembered->normal;
        if (const QScreen *screen = QGuiApplication::screenAt(normal.center()))
            normal.setSize(normal.size().boundedTo(screen->availableGeometry().size()));
        setGeometry(QRect(normal.topLeft(), normal.size().expandedTo(minimumSize())));
        if (remembered->maximized)
            setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    const QScreen *screen = this->screen();
    if (!screen) {
        resize(designed);
        return;
    }
    // Within the screen's free area, with room for the frame and title bar the system adds.
    const QRect area = screen->availableGeometry();
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    const QSize size =
        designed.boundedTo(area.size() - QSize(16, title + 8)).expandedTo(minimumSize());
    resize(size);
    move(area.center() - QPoint((size.width() + 16) / 2, (size.height() + title) / 2));
}

void MainWindow::chooseRememberedPort()
{
    const QString port = WindowMemory::port();
    for (int i = 0; i < m_ports.size() && !port.isEmpty(); ++i) {
        if (RememberedPortName(m_ports.at(i)) == port) {
            PortNumber->setCurrentIndex(i);
            break;
        }
    }
    const int speed = WindowMemory::speedIndex();
    if (speed >= 0 && speed < Speed->count())
        Speed->setCurrentIndex(speed);
}

void MainWindow::rememberForNextRun()
{
    WindowMemory::setPlace(*this);
    WindowMemory::setPortAndSpeed(RememberedPortName(m_ports.value(PortNumber->currentIndex())),
                                  Speed->currentIndex());
}

MainWindow::~MainWindow()
{
    // Normally closing has done this; the reception must never outlive the window.
    m_longWork->stopReception();
    m_longWork->waitForReceptionEnd();
    m_longWork->setBusyCursor(false);
    // The statistics window has no parent to take it away.
    delete m_statsWindow.data();
    // The grids outlive the tables (children go after members); they must not read them then.
    m_eventGrid->setModel(nullptr);
    m_reportGrid->setModel(nullptr);
}

void MainWindow::setSettingsDialog(ArchiveSettingsDialog *dialog)
{
    m_settingsDialog = dialog;
}

void MainWindow::setAboutBox(AboutBox *box)
{
    m_aboutBox = box;
}

QString MainWindow::versionText() const
{
    return QString::fromUtf8(VersionText);
}

HelpWindow *MainWindow::helpWindow() const
{
    return m_helpWindow;
}

QString MainWindow::statusText() const
{
    return m_statusText->text();
}

QString MainWindow::sourceText() const
{
    return m_sourceField->fullText();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::retranslate()
{
    retranslateControls();
    retranslateMenu();
    // The port list's own entries; the same entry stays chosen.
    refreshPorts();
    showTableSource();
    // The status line keeps what the last action said; what comes next comes in the new language.
    fitStatusFields();
}

void MainWindow::setTableSource(const QString &fileName, const QString &panelReadAt)
{
    m_sourceFile = fileName;
    m_sourcePanelReadAt = panelReadAt;
    // The date cells' bytes are looked at, not converted: a million rows are counted at once.
    m_sourceEvents = 0;
    int firstRow = 0;
    int lastRow = 0;
    const bool any = !fileName.isEmpty() || !panelReadAt.isEmpty();
    for (int row = 1; row < m_events.rowCount() && any; ++row) {
        if (m_events.field(1, row).trimmed().isEmpty())
            continue; // an empty row, or the gap row of an archive
        ++m_sourceEvents;
        if (firstRow == 0)
            firstRow = row;
        lastRow = row;
    }
    m_sourcePeriod.clear();
    if (m_sourceEvents > 0)
        m_sourcePeriod = m_events.cell(1, firstRow).trimmed() + QStringLiteral(" – ") +
                         m_events.cell(1, lastRow).trimmed();
    showTableSource();
}

void MainWindow::showTableSource()
{
    QString text = m_sourceFile;
    if (!m_sourcePanelReadAt.isEmpty())
        text = tr("Прибор, считан %1").arg(m_sourcePanelReadAt);
    if (m_sourceEvents > 0) {
        text += QStringLiteral(" · ") +
                CountWithNoun(m_sourceEvents, QStringLiteral("событие"), QStringLiteral("события"),
                              QStringLiteral("событий")) +
                QStringLiteral(" · ") + m_sourcePeriod;
    }
    m_sourceField->setFullText(text);
    fitStatusFields();
}

void MainWindow::fitStatusFields(int laidOutWidth)
{
    // The status bar's own margins and gaps: what its last layout, for laidOutWidth, left beside
    // the two fields (the status line takes any room to spare). 16 px until it has laid them out.
    if (laidOutWidth < 0)
        laidOutWidth = m_statusBar->width();
    int gaps = 16;
    if (m_statusText->width() > 1 && m_sourceField->width() > 1)
        gaps = laidOutWidth - m_statusText->width() - m_sourceField->width();
    const int room = m_statusBar->width() - gaps - m_statusText->sizeHint().width();
    m_sourceField->setMaximumWidth(qMax(m_sourceField->minimumSizeHint().width(),
                                        qMin(m_sourceField->sizeHint().width(), room)));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_statusBar && event->type() == QEvent::Resize)
        fitStatusFields(static_cast<QResizeEvent *>(event)->oldSize().width());
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::setStatus(const QString &text)
{
    m_statusText->setText(text);
    fitStatusFields();
}

void MainWindow::highlightTab(int index)
{
    m_highlighted = index;
    QTabBar *tabs = m_tabs->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabTextColor(i, i == index ? palette().color(QPalette::Highlight) : QColor());
}

void MainWindow::gridsChanged()
{
    m_eventsModel->reload();
    m_reportModel->reload();
}

void MainWindow::guarded(const std::function<void()> &action)
{
    QString failure;
    try {
        action();
        return;
    } catch (const ActionError &e) {
        failure = e.message();
    } catch (const std::bad_alloc &) {
        failure = tr("Не хватает памяти для этого действия. Закройте другие программы и "
                     "повторите его.");
    } catch (const std::exception &e) {
        failure = tr("Действие прервано из-за внутренней ошибки (%1). Повторите его; если ошибка "
                     "повторится, сообщите о ней в поддержку.")
                      .arg(QString::fromLocal8Bit(e.what()));
    }
    // The tables may have changed before the error; show them as they are.
    gridsChanged();
    m_longWork->setBusyCursor(false);
    m_prompts.error(failure);
}

void MainWindow::showHelpTopic(int topic, QWidget *asker)
{
    if (!m_helpWindow) {
        m_helpWindow = new HelpWindow(this);
        m_helpWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    m_helpWindow->showTopic(topic, asker ? asker : this);
}

// ---- Tabs -------------------------------------------------------------------------------

void MainWindow::tabChanged()
{
    const int tab = m_tabs->currentIndex();
    if (tab < EventsTab || tab > ReportTab)
        return;
    highlightTab(tab);
    const bool events = tab == EventsTab;
    const bool report = tab == ReportTab;
    if (!events)
        ReadButton->setEnabled(true);
    SaveButton->setEnabled(events);
    LoadButton->setEnabled(events);
    SaveAsButton->setEnabled(report);
    SaveSyncBut->setEnabled(events);
    Open->setEnabled(events);
    Save->setEnabled(events);
    SaveSync->setEnabled(events);
    SaveChosen->setEnabled(report);
}

void MainWindow::RunSearchClick()
{
    const QString before = statusText();
    m_longWork->setBusyCursor(true);
    setStatus(SearchingStatus());
    m_statusText->repaint(); // a long search shows what it is doing
    FilterCriteria criteria = m_criteriaPanel->criteria();
    try {
        RunFilter(criteria, m_events, m_report);
    } catch (...) {
        // The report stays as it was; so do the tabs and the status line.
        const std::exception_ptr failure = std::current_exception();
        m_criteriaPanel->showDates(criteria);
        setStatus(before);
        guarded([failure] { std::rethrow_exception(failure); });
        return;
    }
    m_criteriaPanel->showDates(criteria);
    gridsChanged();
    m_tabs->setTabVisible(ReportTab, true);
    m_tabs->setCurrentIndex(ReportTab);
    highlightTab(ReportTab);
    tabChanged();
    m_longWork->setBusyCursor(false);
    update();
    setStatus(FoundStatus(m_report));
}

// ---- Reception --------------------------------------------------------------------------

void MainWindow::refreshPorts()
{
    const QList<PortEntry> ports = WithSimulatedPanel(ListPorts() + NetworkPortEntries());
    const int chosen = PortNumber->currentIndex();
    const PortEntry previous = m_ports.value(chosen);
    m_ports = ports;
    const QSignalBlocker quiet(PortNumber);
    PortNumber->clear();
    int widest = 0;
    for (const PortEntry &entry : m_ports) {
        PortNumber->addItem(entry.text);
        widest = qMax(widest, PortNumber->fontMetrics().horizontalAdvance(entry.text));
    }
    PortNumber->view()->setMinimumWidth(widest + 40);
    // The same port stays chosen, wherever it now stands in the list.
    int index = -1;
    for (int i = 0; i < m_ports.size() && chosen >= 0; ++i) {
        const PortEntry &entry = m_ports.at(i);
        if (SamePort(entry, previous)) {
            index = i;
            break;
        }
    }
    PortNumber->setCurrentIndex(index >= 0 ? index : 0);
    m_chosenPort = PortNumber->currentIndex();
}

bool MainWindow::receptionRunning() const
{
    return m_longWork->receptionRunning();
}

void MainWindow::waitForReceptionEnd()
{
    m_longWork->waitForReceptionEnd();
}

void MainWindow::ReadButtonClick()
{
    if (m_startingReception)
        return;
    // A new reception starts only once the previous one has ended and closed its port.
    m_startingReception = true;
    waitForReceptionEnd();
    m_startingReception = false;

    guarded([this] {
        LogFromDevice = true;
        m_tabs->setCurrentIndex(EventsTab);
        highlightTab(EventsTab);
        m_tabs->tabBar()->setEnabled(false);
        tabChanged();
        m_longWork->setBusyCursor(true);
        PortNumber->setEnabled(false);
        Speed->setEnabled(false);

        for (EventTable *table : {&m_events, &m_report}) {
            table->clearEvents();
            table->setRowCount(2);
        }
        gridsChanged();
        setTableSource(QString());

        PortHandle.reset();
        try {
            OpenPort();
        } catch (...) {
            // No reception started: the window goes back to idle before the error is shown.
            showIdle();
            throw;
        }
        auto reception = std::make_unique<Reception>(*this);
        auto *thread = new ReceptionThread(std::move(PortHandle), reception->view(),
                                           m_receptionPauseMs, nullptr);
        m_longWork->startReception(std::move(reception), thread);
    });
}

void MainWindow::showIdle()
{
    m_longWork->resetProgress();
    PortNumber->setEnabled(true);
    Speed->setEnabled(true);
    m_tabs->tabBar()->setEnabled(true);
    CancelButton->setEnabled(false);
    ReadButton->setEnabled(true);
    m_longWork->setBusyCursor(false);
    update();
}

void MainWindow::OpenPort()
{
    const PortEntry entry = m_ports.value(PortNumber->currentIndex());
    const int baud = Speed->currentIndex() == 0 ? 1200 : 4800;
    PortHandle = m_portFactory(entry, baud);
    if (m_traceAction->isChecked())
        PortHandle = WithWireTrace(std::move(PortHandle), entry, baud);
}

void MainWindow::CancelButtonClick()
{
    m_longWork->showReceptionProgress(0, 0, 0);
    PortNumber->setEnabled(true);
    Speed->setEnabled(true);
    m_tabs->tabBar()->setEnabled(true);
    m_longWork->stopReception();
    setStatus(tr("Передача журнала прервана"));
    CancelButton->setEnabled(false);
    ReadButton->setEnabled(true);
    m_longWork->setBusyCursor(false);
    update();
}

void MainWindow::decodeReceivedLog(const QByteArray &rawLog, int receivedRecords)
{
    guarded([&] {
        const DecodeOutcome outcome = DecodeRawLog(m_events, rawLog, receivedRecords);
        gridsChanged();
        setTableSource(QString(),
                       QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        if (!outcome.message.isEmpty())
            m_prompts.message(outcome.message);
        if (!outcome.status.isEmpty())
            setStatus(outcome.status);
    });
}

// ---- Files and archive ------------------------------------------------------------------

void MainWindow::SaveButtonClick()
{
    guarded([this] {
        const QString status = SaveAllAction(m_events, m_prompts, QDate::currentDate(),
                                             m_settings.ReportAsDoc == 1, LogSaved);
        if (!status.isEmpty())
            setStatus(status);
    });
}

void MainWindow::LoadButtonClick()
{
    guarded([this] {
        QString opened;
        const OpenOutcome outcome = OpenAction(
            m_prompts, m_events, m_report,
            [this, &opened](const QString &path, EventTable &events, EventTable &report) {
                opened = path;
                return readLogFile(path, events, report);
            });
        gridsChanged();
        if (outcome.result == OpenOutcome::Loaded) {
            m_tabs->setCurrentIndex(EventsTab);
            setTableSource(QFileInfo(opened).fileName());
        } else if (!opened.isEmpty()) {
            // A file that failed part way leaves what it held in the table.
            setTableSource(QFileInfo(opened).fileName());
        }
        if (!outcome.status.isEmpty())
            setStatus(outcome.status);
    });
    // A reception that ended while the file was read comes in after it, as it would had the
    // window read the file without handling events: its log replaces the file's events.
    m_longWork->openDone();
}

OpenOutcome MainWindow::readLogFile(const QString &path, EventTable &events, EventTable &report)
{
    // The worker reads into tables of its own; the grids show empty ones meanwhile, so no
    // painting ever reads a table being filled. The tables come back to the window, filled or as
    // far as the read got, before any error goes on.
    EventTable loadedEvents = std::exchange(events, EventTable());
    EventTable loadedReport = std::exchange(report, EventTable());
    gridsChanged();
    const auto giveBack = qScopeGuard([&] {
        events = std::move(loadedEvents);
        report = std::move(loadedReport);
    });
    OpenOutcome outcome;
    m_longWork->run(LongWorkOwner::Work::Opening, [&](const std::function<void(int)> &progress) {
        outcome = OpenLogFile(path, loadedEvents, loadedReport, progress);
    });
    return outcome;
}

void MainWindow::runWriting(const std::function<void(const std::function<void(int)> &)> &work)
{
    m_longWork->run(LongWorkOwner::Work::Writing, work);
}

void MainWindow::SaveAsButtonClick()
{
    guarded([this] {
        const QString status = SaveSelectionAction(m_report, m_prompts, QDate::currentDate(),
                                                   m_settings.ReportAsDoc == 1);
        if (!status.isEmpty())
            setStatus(status);
    });
}

void MainWindow::SaveSyncButClick()
{
    guarded([this] {
        BusyOnceChosen prompts(m_prompts, *m_longWork);
        const QString status = SaveSyncAction(
            m_events, prompts, [this] { return m_settings.current(); },
            [this] { ArchiveSetClick(); });
        m_longWork->setBusyCursor(false);
        if (!status.isEmpty())
            setStatus(status);
    });
}

void MainWindow::ArchiveSetClick()
{
    if (ArchiveSettingsDialog *dialog = m_settingsDialog)
        dialog->exec();
}

// ---- Help, about box, languages ---------------------------------------------------------

void MainWindow::HelpButClick()
{
    showHelpTopic(1);
}

void MainWindow::AboutClick()
{
    AboutBox *box = m_aboutBox;
    if (!box)
        m_aboutBox = box = new AboutBox(versionText(), this);
    box->exec();
}

void MainWindow::RusLangClick()
{
    Language::choose(UiLanguage::Russian);
    RusLang->setChecked(true);
}

void MainWindow::EnglLangClick()
{
    Language::choose(UiLanguage::English);
    EnglLang->setChecked(true);
}

void MainWindow::TatarLangClick()
{
    // The item only answers; the tick goes back to the language shown.
    m_languageMenu->tickCurrent();
    m_prompts.message(QStringLiteral("  Манда юк сезге!"));
}

// ---- Closing ----------------------------------------------------------------------------

void MainWindow::ExitClick()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A file being read is brought in first; the window closes when asked again.
    if (m_longWork->work() == LongWorkOwner::Work::Opening) {
        event->ignore();
        return;
    }
    // A reception still running is stopped, and its thread has closed the port and ended
    // before the window's state can go away.
    if (receptionRunning()) {
        if (m_longWork->receptionLive())
            CancelButtonClick();
        waitForReceptionEnd();
    }
    const bool unsaved = m_events.holdsEvents() && LogFromDevice && !LogSaved;
    if (unsaved) {
        switch (m_prompts.questionOrCancel(
            tr("На вкладке 'Содержимое журнала' есть несохраненные события. Продолжить процедуру "
               "выхода из программы с записью их на диск? "))) {
        case UserPrompts::Answer::Cancel:
            // A stray Escape or the box's close button keeps the program and its events.
            event->ignore();
            return;
        case UserPrompts::Answer::Yes:
            SaveButtonClick();
            // Events received from the panel are never dropped by a cancelled or failed save.
            if (!LogSaved) {
                event->ignore();
                return;
            }
            break;
        case UserPrompts::Answer::No:
            break;
        }
    }
    rememberForNextRun();
    if (m_statsWindow)
        m_statsWindow->close();
    event->accept();
}
