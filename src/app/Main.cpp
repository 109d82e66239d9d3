#include "app/Main.h"

#include "app/About.h"
#include "app/EventGrid.h"
#include "app/EventTableModel.h"
#include "app/HelpWindow.h"
#include "app/PortComboBox.h"
#include "app/ProgramIcon.h"
#include "archive/SaveSync.h"
#include "archive/Settings.h"
#include "common/ActionError.h"
#include "common/UserPrompts.h"
#include "decode/DecodeRawLog.h"
#include "files/SaveOpenActions.h"
#include "filter/CriteriaPanel.h"
#include "filter/FilterEngine.h"
#include "link/BytePort.h"
#include "link/ReceptionView.h"
#include "link/comunit.h"
#include "sim/PortFactory.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <utility>

namespace {

const char16_t Caption[] =
    u"Программа \"Журнал событий\" для Ровен-470-ЛК (для версии ПО прибора 5_3 и выше)";
const char16_t UnsavedQuestion[] =
    u"На вкладке 'Содержимое журнала' есть несохраненные события. Продолжить процедуру выхода "
    u"из программы с записью их на диск? ";

enum Tab { EventsTab = 0, FiltersTab = 1, ReportTab = 2 };

// Synchronisation's dialogs: once the user has chosen the file the hourglass shows while the
// action works, and goes for every box it shows after that.
class BusyOnceChosen : public UserPrompts {
public:
    BusyOnceChosen(UserPrompts &prompts, std::function<void(bool)> busy)
        : m_prompts(prompts), m_busy(std::move(busy))
    {
    }
    void message(const QString &text) override
    {
        m_busy(false);
        m_prompts.message(text);
    }
    void error(const QString &text) override
    {
        m_busy(false);
        m_prompts.error(text);
    }
    bool question(const QString &text) override
    {
        m_busy(false);
        const bool yes = m_prompts.question(text);
        m_busy(yes && m_chosen);
        return yes;
    }
    std::optional<QString> saveFile(const FileDialogSpec &spec) override
    {
        std::optional<QString> path = m_prompts.saveFile(spec);
        m_chosen = path.has_value();
        m_busy(m_chosen);
        return path;
    }
    std::optional<QString> openFile(const FileDialogSpec &spec) override
    {
        return m_prompts.openFile(spec);
    }

private:
    UserPrompts &m_prompts;
    std::function<void(bool)> m_busy;
    bool m_chosen = false;
};

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption,
                        const QString &hint)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setMinimumHeight(button->sizeHint().height() + 4);
    return button;
}

QAction *makeAction(QWidget *parent, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// The window's side of a reception. The reception thread calls it and waits while each effect
// runs on the window's thread, in the order the protocol makes them. Once the user has stopped
// the reception (or closed the window) the effects still queued are dropped, so nothing of a
// stopped reception reaches the window. While Open has the tables the effects are held, in
// order, and run once Open is done.
class TMainForm::Reception : public ReceptionView {
public:
    explicit Reception(TMainForm &window) : m_window(window) {}

    // Window thread only.
    void stop() { m_live = false; }
    bool live() const { return m_live; }

    void updateProgress(int percent) override
    {
        run([percent](TMainForm &w) { w.pb1->setValue(percent); });
    }
    void showReceiving() override
    {
        run([](TMainForm &w) {
            w.ReadButton->setEnabled(false);
            w.CancelButton->setEnabled(true);
        });
    }
    void showIdleButtons() override
    {
        run([](TMainForm &w) {
            w.ReadButton->setEnabled(true);
            w.CancelButton->setEnabled(false);
            w.PageControl1->tabBar()->setEnabled(true);
        });
    }
    void enableSelectors() override
    {
        run([](TMainForm &w) {
            w.PortNumber->setEnabled(true);
            w.Speed->setEnabled(true);
        });
    }
    void restoreCursor() override
    {
        run([](TMainForm &w) {
            w.setBusyCursor(false);
            w.update();
        });
    }
    void showStatus(const QString &text) override
    {
        run([text](TMainForm &w) { w.setStatus(text); });
    }
    void showMessage(const QString &text) override
    {
        run([text](TMainForm &w) { w.m_prompts.message(text); });
    }
    void handOverLog(const QByteArray &rawLog, int receivedRecords) override
    {
        run([rawLog, receivedRecords](TMainForm &w) {
            w.decodeReceivedLog(rawLog, receivedRecords);
        });
    }

private:
    template <typename Effect> void run(Effect effect)
    {
        auto onWindow = [this, effect] {
            if (!m_live)
                return;
            if (m_window.m_opening)
                m_window.m_heldReception.push_back(effect);
            else
                effect(m_window);
        };
        if (QThread::currentThread() == m_window.thread())
            onWindow();
        else
            QMetaObject::invokeMethod(&m_window, onWindow, Qt::BlockingQueuedConnection);
    }

    TMainForm &m_window;
    bool m_live = true;
};

TMainForm::TMainForm(UserPrompts &prompts, const QDate &today, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_prompts(prompts),
      m_portFactory([](const PortEntry &entry, int baud) { return CreateBytePort(entry, baud); })
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromUtf16(Caption));
    setWindowIcon(ProgramIcon());

    m_eventsModel = new EventTableModel(m_events, this);
    m_reportModel = new EventTableModel(m_report, this);
    buildControls(today);
    buildMenu();

    // Start-up state: the first tab shown and highlighted, the report tab hidden, nothing to
    // save as a selection and nothing to stop.
    PageControl1->setTabVisible(ReportTab, false);
    PageControl1->setCurrentIndex(EventsTab);
    highlightTab(EventsTab);
    SaveAsButton->setEnabled(false);
    CancelButton->setEnabled(false);
    SaveChosen->setEnabled(false);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    setFixedSize(sizeHint());
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

TMainForm::~TMainForm()
{
    // Normally closing has done this; the reception must never outlive the window.
    if (m_reception)
        m_reception->stop();
    if (ComThread)
        ComThread->requestStop();
    waitForReceptionEnd();
    setBusyCursor(false);
    // The grids outlive the tables (children go after members); they must not read them then.
    StringGrid1->setModel(nullptr);
    StringGrid2->setModel(nullptr);
}

void TMainForm::setArchiveSetForm(TArchiveSetForm *form)
{
    m_archiveSetForm = form;
}

void TMainForm::setAboutForm(TAboutForm *form)
{
    m_aboutForm = form;
}

HelpWindow *TMainForm::helpWindow() const
{
    return m_helpWindow;
}

void TMainForm::buildControls(const QDate &today)
{
    auto *central = new QWidget(this);
    setCentralWidget(central);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    StringGrid1 = new QTableView(TabSheet1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    SetUpEventGrid(*StringGrid1, *m_eventsModel);
    auto *page1 = new QVBoxLayout(TabSheet1);
    page1->setContentsMargins(4, 4, 4, 4);
    page1->addWidget(StringGrid1);

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    Panel1 = new CriteriaPanel(today, TabSheet2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *page2 = new QVBoxLayout(TabSheet2);
    page2->setContentsMargins(4, 4, 4, 4);
    page2->addWidget(Panel1);

    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    StringGrid2 = new QTableView(TabSheet3);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    SetUpEventGrid(*StringGrid2, *m_reportModel);
    auto *page3 = new QVBoxLayout(TabSheet3);
    page3->setContentsMargins(4, 4, 4, 4);
    page3->addWidget(StringGrid2);

    PageControl1->addTab(TabSheet1, QStringLiteral(" Содержимое журнала "));
    PageControl1->addTab(TabSheet2, QStringLiteral("  Фильтры   "));
    PageControl1->addTab(TabSheet3, QStringLiteral("   Отчет   "));

    auto *portGroup = new QGroupBox(QStringLiteral("№ COM-порта:"), central);
    portGroup->setObjectName(QStringLiteral("PortGroup"));
    PortNumber = new PortComboBox(portGroup);
    PortNumber->setObjectName(QStringLiteral("PortNumber"));
    PortNumber->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    PortNumber->setMinimumContentsLength(8);
    // The entries the program names itself show whole in the box; longer device names show
    // shortened there, whole in the list.
    PortNumber->setMinimumWidth(PortNumber->widthFor(SimulatedPanelText()));
    connect(PortNumber, &PortComboBox::aboutToShowPopup, this, &TMainForm::refreshPorts);
    (new QVBoxLayout(portGroup))->addWidget(PortNumber);

    auto *speedGroup = new QGroupBox(QStringLiteral("Скорость данных:"), central);
    speedGroup->setObjectName(QStringLiteral("SpeedGroup"));
    Speed = new QComboBox(speedGroup);
    Speed->setObjectName(QStringLiteral("Speed"));
    Speed->addItems({QStringLiteral("1200 бод"), QStringLiteral("4800 бод")});
    Speed->setCurrentIndex(0);
    (new QVBoxLayout(speedGroup))->addWidget(Speed);

    ReadButton = makeButton(central, "ReadButton", QStringLiteral("Считать журнал"),
                            QStringLiteral("прием журнала событий от прибора Р-470 "));
    CancelButton = makeButton(central, "CancelButton", QStringLiteral("Остановить"),
                              QStringLiteral("остановка приема журнала событий от прибора Р-470"));
    SaveButton = makeButton(central, "SaveButton", QStringLiteral("Сохранить всё "),
                            QStringLiteral("запись всего журнала событий в *.mes файл с "
                                           "одновременной записью в (*.doc/*.txt) файл "));
    LoadButton = makeButton(central, "LoadButton", QStringLiteral("Открыть файл"),
                            QStringLiteral("открытие журнала событий из *.mes файла "));
    SaveSyncBut = makeButton(central, "SaveSyncBut", QStringLiteral("Сохранить с синхр."),
                             QStringLiteral("добавление событий в хронол. порядке в архивный "
                                            "файл Archive_Sobytex-LK.mes ( *.doc/*.txt)  "));
    SaveAsButton = makeButton(central, "SaveAsButton", QStringLiteral("Сохранить выбран. "),
                              QStringLiteral("запись выборки из журнала событий в *.mes файл с "
                                             "одновременной записью в (*.doc/*.txt)  файл "));
    HelpBut =
        makeButton(central, "HelpBut", QStringLiteral("Help"), QStringLiteral("Вызов справки"));

    pb1 = new QProgressBar(central);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 100);
    pb1->setValue(0);
    pb1->setTextVisible(false);
    pb1->setFixedHeight(10);

    Label1 = new QLabel(QStringLiteral("версия 1_0"), central);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setEnabled(false);

    auto *side = new QVBoxLayout;
    side->setSpacing(6);
    side->addWidget(portGroup);
    side->addWidget(speedGroup);
    side->addSpacing(6);
    side->addWidget(ReadButton);
    side->addWidget(CancelButton);
    side->addWidget(pb1);
    side->addSpacing(14);
    side->addWidget(SaveButton);
    side->addWidget(LoadButton);
    side->addWidget(SaveSyncBut);
    side->addWidget(SaveAsButton);
    side->addStretch(1);
    side->addWidget(HelpBut);
    side->addWidget(Label1);
    auto *sideBox = new QWidget(central);
    sideBox->setLayout(side);
    side->setContentsMargins(0, 22, 0, 0);
    sideBox->setFixedWidth(qMax(210, sideBox->minimumSizeHint().width()));

    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(10);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(sideBox);

    MainStatusBar = new QStatusBar(this);
    MainStatusBar->setObjectName(QStringLiteral("MainStatusBar"));
    MainStatusBar->setSizeGripEnabled(false);
    m_statusText = new QLabel(MainStatusBar);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    m_statusText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MainStatusBar->addWidget(m_statusText, 1);
    setStatusBar(MainStatusBar);

    connect(ReadButton, &QPushButton::clicked, this, &TMainForm::ReadButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TMainForm::CancelButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &TMainForm::SaveButtonClick);
    connect(LoadButton, &QPushButton::clicked, this, &TMainForm::LoadButtonClick);
    connect(SaveSyncBut, &QPushButton::clicked, this, &TMainForm::SaveSyncButClick);
    connect(SaveAsButton, &QPushButton::clicked, this, &TMainForm::SaveAsButtonClick);
    connect(HelpBut, &QPushButton::clicked, this, &TMainForm::HelpButClick);
    connect(Panel1->RunSearch, &QPushButton::clicked, this, &TMainForm::RunSearchClick);

    refreshPorts();
    PortNumber->setCurrentIndex(0);
}

void TMainForm::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    N2 = bar->addMenu(QStringLiteral("Файл"));
    N2->setObjectName(QStringLiteral("N2"));
    Open = makeAction(this, "Open", QStringLiteral("Открыть ..."));
    Save = makeAction(this, "Save", QStringLiteral("Сохранить все ..."));
    SaveChosen = makeAction(this, "SaveChosen", QStringLiteral("Сохранить выбранное ..."));
    SaveSync = makeAction(this, "SaveSync", QStringLiteral("Сохранить с синхронизацией ..."));
    // A separator's caption would show beside its line in some styles.
    N4 = makeAction(this, "N4", QString());
    N4->setSeparator(true);
    Exit = makeAction(this, "Exit", QStringLiteral("Выход"));
    N2->addActions({Open, Save, SaveChosen, SaveSync, N4, Exit});

    N1 = bar->addMenu(QStringLiteral("Сервис"));
    N1->setObjectName(QStringLiteral("N1"));
    ArchiveSet = makeAction(this, "ArchiveSet", QStringLiteral("Настройки ..."));
    N1->addAction(ArchiveSet);
    N8 = N1->addMenu(QStringLiteral("Язык"));
    N8->setObjectName(QStringLiteral("N8"));
    RusLang = makeAction(this, "RusLang", QStringLiteral("Русский"));
    EnglLang = makeAction(this, "EnglLang", QStringLiteral("Английский"));
    TatarLang = makeAction(this, "TatarLang", QStringLiteral("Татарский"));
    m_languages = new QActionGroup(this);
    m_languages->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction *language : {RusLang, EnglLang, TatarLang}) {
        language->setCheckable(true);
        m_languages->addAction(language);
        N8->addAction(language);
    }
    RusLang->setChecked(true);
    TatarLang->setVisible(false);

    HelpLine = bar->addMenu(QStringLiteral("Помощь"));
    HelpLine->setObjectName(QStringLiteral("HelpLine"));
    N7 = makeAction(this, "N7", QStringLiteral("Вызов Help"));
    N9 = makeAction(this, "N9", QString());
    N9->setSeparator(true);
    About = makeAction(this, "About", QStringLiteral("О программе ..."));
    HelpLine->addActions({N7, N9, About});

    connect(Open, &QAction::triggered, this, &TMainForm::OpenClick);
    connect(Save, &QAction::triggered, this, &TMainForm::SaveClick);
    connect(SaveChosen, &QAction::triggered, this, &TMainForm::SaveChosenClick);
    connect(SaveSync, &QAction::triggered, this, &TMainForm::SaveSyncClick);
    connect(Exit, &QAction::triggered, this, &TMainForm::ExitClick);
    connect(ArchiveSet, &QAction::triggered, this, &TMainForm::ArchiveSetClick);
    connect(RusLang, &QAction::triggered, this, &TMainForm::RusLangClick);
    connect(EnglLang, &QAction::triggered, this, &TMainForm::EnglLangClick);
    connect(TatarLang, &QAction::triggered, this, &TMainForm::TatarLangClick);
    connect(N7, &QAction::triggered, this, &TMainForm::N7Click);
    connect(About, &QAction::triggered, this, &TMainForm::AboutClick);
}

QString TMainForm::statusText() const
{
    return m_statusText->text();
}

void TMainForm::setStatus(const QString &text)
{
    m_statusText->setText(text);
}

void TMainForm::setBusyCursor(bool busy)
{
    if (busy == m_busyCursor)
        return;
    m_busyCursor = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TMainForm::highlightTab(int index)
{
    m_highlighted = index;
    QTabBar *tabs = PageControl1->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabTextColor(i, i == index ? palette().color(QPalette::Highlight) : QColor());
}

void TMainForm::gridsChanged()
{
    m_eventsModel->reload();
    m_reportModel->reload();
}

void TMainForm::guarded(const std::function<void()> &action)
{
    QString failure;
    try {
        action();
        return;
    } catch (const ActionError &e) {
        failure = e.message();
    } catch (const std::bad_alloc &) {
        failure = QStringLiteral("Не хватает памяти для этого действия. Закройте другие "
                                 "программы и повторите его.");
    } catch (const std::exception &e) {
        failure = QStringLiteral("Действие прервано из-за внутренней ошибки (%1). Повторите его; "
                                 "если ошибка повторится, сообщите о ней в поддержку.")
                      .arg(QString::fromLocal8Bit(e.what()));
    }
    // The tables may have changed before the error; show them as they are.
    gridsChanged();
    setBusyCursor(false);
    m_prompts.error(failure);
}

void TMainForm::showHelpTopic(int topic, QWidget *asker)
{
    if (!m_helpWindow) {
        m_helpWindow = new HelpWindow(this);
        m_helpWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    m_helpWindow->showTopic(topic, asker ? asker : this);
}

// ---- Tabs -------------------------------------------------------------------------------

void TMainForm::PageControl1Change()
{
    const int tab = PageControl1->currentIndex();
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

void TMainForm::RunSearchClick()
{
    const QString before = statusText();
    setBusyCursor(true);
    setStatus(SearchingStatus());
    m_statusText->repaint(); // a long search shows what it is doing
    FilterCriteria criteria = Panel1->criteria();
    try {
        RunFilter(criteria, m_events, m_report);
    } catch (...) {
        // The report stays as it was; so do the tabs and the status line.
        const std::exception_ptr failure = std::current_exception();
        Panel1->showDates(criteria);
        setStatus(before);
        guarded([failure] { std::rethrow_exception(failure); });
        return;
    }
    Panel1->showDates(criteria);
    gridsChanged();
    PageControl1->setTabVisible(ReportTab, true);
    PageControl1->setCurrentIndex(ReportTab);
    highlightTab(ReportTab);
    PageControl1Change();
    setBusyCursor(false);
    update();
    setStatus(FoundStatus(m_report));
}

// ---- Reception --------------------------------------------------------------------------

void TMainForm::refreshPorts()
{
    const QList<PortEntry> ports = WithSimulatedPanel(ListPorts());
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
        if (entry.kind == previous.kind && entry.text == previous.text) {
            index = i;
            break;
        }
    }
    PortNumber->setCurrentIndex(index >= 0 ? index : 0);
}

bool TMainForm::receptionRunning() const
{
    return ComThread && !ComThread->isFinished();
}

void TMainForm::waitForReceptionEnd()
{
    if (TComThread *thread = ComThread) {
        QEventLoop loop;
        connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
        if (thread->isRunning())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        receptionEnded(thread);
    }
}

void TMainForm::receptionEnded(TComThread *thread)
{
    if (!thread || thread != ComThread || !thread->isFinished())
        return;
    ComThread = nullptr;
    m_reception.reset();
    thread->deleteLater();
}

void TMainForm::ReadButtonClick()
{
    if (m_startingReception)
        return;
    // A new reception starts only once the previous one has ended and closed its port.
    m_startingReception = true;
    waitForReceptionEnd();
    m_startingReception = false;

    guarded([this] {
        LogFromDevice = true;
        PageControl1->setCurrentIndex(EventsTab);
        highlightTab(EventsTab);
        PageControl1->tabBar()->setEnabled(false);
        PageControl1Change();
        setBusyCursor(true);
        PortNumber->setEnabled(false);
        Speed->setEnabled(false);

        for (EventTable *table : {&m_events, &m_report}) {
            table->clearEvents();
            table->setRowCount(2);
        }
        gridsChanged();

        PortHandle.reset();
        try {
            OpenPort();
        } catch (...) {
            // No reception started: the window goes back to idle before the error is shown.
            showIdle();
            throw;
        }
        m_reception = std::make_unique<Reception>(*this);
        auto *thread =
            new TComThread(std::move(PortHandle), *m_reception, m_receptionPauseMs, nullptr);
        ComThread = thread;
        connect(thread, &QThread::finished, this, [this, thread] { receptionEnded(thread); });
        thread->start(QThread::TimeCriticalPriority);
    });
}

void TMainForm::showIdle()
{
    pb1->setValue(0);
    PortNumber->setEnabled(true);
    Speed->setEnabled(true);
    PageControl1->tabBar()->setEnabled(true);
    CancelButton->setEnabled(false);
    ReadButton->setEnabled(true);
    setBusyCursor(false);
    update();
}

void TMainForm::OpenPort()
{
    const PortEntry entry = m_ports.value(PortNumber->currentIndex());
    const int baud = Speed->currentIndex() == 0 ? 1200 : 4800;
    PortHandle = m_portFactory(entry, baud);
}

void TMainForm::CancelButtonClick()
{
    pb1->setValue(0);
    PortNumber->setEnabled(true);
    Speed->setEnabled(true);
    PageControl1->tabBar()->setEnabled(true);
    // The thread closes the port itself once its current read is over.
    if (m_reception)
        m_reception->stop();
    m_heldReception.clear();
    if (ComThread)
        ComThread->requestStop();
    setStatus(QStringLiteral("Передача журнала прервана"));
    CancelButton->setEnabled(false);
    ReadButton->setEnabled(true);
    setBusyCursor(false);
    update();
}

void TMainForm::decodeReceivedLog(const QByteArray &rawLog, int receivedRecords)
{
    guarded([&] {
        const DecodeOutcome outcome = DecodeRawLog(m_events, rawLog, receivedRecords);
        gridsChanged();
        if (!outcome.message.isEmpty())
            m_prompts.message(outcome.message);
        if (!outcome.status.isEmpty())
            setStatus(outcome.status);
    });
}

// ---- Files and archive ------------------------------------------------------------------

void TMainForm::SaveButtonClick()
{
    guarded([this] {
        const QString status = SaveAllAction(m_events, m_prompts, QDate::currentDate(),
                                             m_settings.ReportAsDoc == 1, LogSaved);
        if (!status.isEmpty())
            setStatus(status);
    });
}

void TMainForm::LoadButtonClick()
{
    guarded([this] {
        const OpenOutcome outcome =
            OpenAction(m_prompts, m_events, m_report,
                       [this](const QString &path, EventTable &events, EventTable &report) {
                           return readLogFile(path, events, report);
                       });
        gridsChanged();
        if (outcome.result == OpenOutcome::Loaded)
            PageControl1->setCurrentIndex(EventsTab);
        if (!outcome.status.isEmpty())
            setStatus(outcome.status);
    });
    // A reception that ended while the file was read comes in after it, as it would had the
    // window read the file without handling events: its log replaces the file's events.
    while (!m_heldReception.empty()) {
        const std::function<void(TMainForm &)> effect = std::move(m_heldReception.front());
        m_heldReception.pop_front();
        effect(*this);
    }
    m_opening = false;
}

OpenOutcome TMainForm::readLogFile(const QString &path, EventTable &events, EventTable &report)
{
    // The worker reads into tables of its own; the grids show empty ones meanwhile, so no
    // painting ever reads a table being filled. User input waits until the tables are back, and
    // a reception's effects until Open is done (LoadButtonClick).
    EventTable loadedEvents = std::exchange(events, EventTable());
    EventTable loadedReport = std::exchange(report, EventTable());
    gridsChanged();
    setBusyCursor(true);
    pb1->setValue(0);
    m_opening = true;

    OpenOutcome outcome;
    std::exception_ptr failure;
    QProgressBar *const bar = pb1;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            outcome = OpenLogFile(path, loadedEvents, loadedReport, [bar](int percent) {
                QMetaObject::invokeMethod(
                    bar, [bar, percent] { bar->setValue(percent); }, Qt::QueuedConnection);
            });
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();

    events = std::move(loadedEvents);
    report = std::move(loadedReport);
    pb1->setValue(0);
    setBusyCursor(false);
    if (failure)
        std::rethrow_exception(failure);
    return outcome;
}

void TMainForm::SaveAsButtonClick()
{
    guarded([this] {
        const QString status = SaveSelectionAction(m_report, m_prompts, QDate::currentDate(),
                                                   m_settings.ReportAsDoc == 1);
        if (!status.isEmpty())
            setStatus(status);
    });
}

void TMainForm::SaveSyncButClick()
{
    guarded([this] {
        BusyOnceChosen prompts(m_prompts, [this](bool busy) { setBusyCursor(busy); });
        const QString status = SaveSyncAction(
            m_events, prompts, [this] { return m_settings.current(); },
            [this] { ArchiveSetClick(); });
        setBusyCursor(false);
        if (!status.isEmpty())
            setStatus(status);
    });
}

void TMainForm::ArchiveSetClick()
{
    if (TArchiveSetForm *form = m_archiveSetForm)
        form->exec();
}

// ---- Help, about box, languages ---------------------------------------------------------

void TMainForm::HelpButClick()
{
    showHelpTopic(1);
}

void TMainForm::AboutClick()
{
    TAboutForm *form = m_aboutForm;
    if (!form)
        m_aboutForm = form = new TAboutForm(Label1->text(), this);
    form->exec();
}

void TMainForm::RusLangClick()
{
    EnglLang->setChecked(false);
    RusLang->setChecked(true);
}

void TMainForm::EnglLangClick()
{
    // The item only answers; the tick stays on "Русский".
    RusLang->setChecked(true);
    m_prompts.message(QStringLiteral(" Sorry, not in use yet!"));
}

void TMainForm::TatarLangClick()
{
    RusLang->setChecked(true);
    m_prompts.message(QStringLiteral("  Манда юк сезге!"));
}

// ---- Closing ----------------------------------------------------------------------------

void TMainForm::ExitClick()
{
    close();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A file being read is brought in first; the window closes when asked again.
    if (m_opening) {
        event->ignore();
        return;
    }
    // A reception still running is stopped, and its thread has closed the port and ended
    // before the window's state can go away.
    if (receptionRunning()) {
        if (m_reception && m_reception->live())
            CancelButtonClick();
        waitForReceptionEnd();
    }
    const bool unsaved = !m_events.field(1, 1).isEmpty() && LogFromDevice && !LogSaved;
    if (unsaved && m_prompts.question(QString::fromUtf16(UnsavedQuestion))) {
        SaveButtonClick();
        // Events received from the panel are never dropped by a cancelled or failed save.
        if (!LogSaved) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
