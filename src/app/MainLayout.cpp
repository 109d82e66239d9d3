// The main window's controls and menu, built by hand as the window's design places them.

#include "app/Main.h"
#include "app/MainNetwork.h"

#include "app/ElidingLabel.h"
#include "app/EventGrid.h"
#include "app/EventTableModel.h"
#include "app/FindBar.h"
#include "app/Language.h"
#include "app/PortComboBox.h"
#include "filter/CriteriaPanel.h"
#include "sim/PortFactory.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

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

void MainWindow::buildControls(const QDate &today)
{
    auto *central = new QWidget(this);
    setCentralWidget(central);

    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));

    m_eventsTab = new QWidget;
    m_eventsTab->setObjectName(QStringLiteral("TabSheet1"));
    m_eventGrid = new QTableView(m_eventsTab);
    m_eventGrid->setObjectName(QStringLiteral("StringGrid1"));
    SetUpEventGrid(*m_eventGrid, *m_eventsModel);
    auto *page1 = new QVBoxLayout(m_eventsTab);
    page1->setContentsMargins(4, 4, 4, 4);
    page1->addWidget(m_eventGrid);
    page1->addWidget(new FindBar(*m_eventGrid, *m_eventsModel, m_events, m_eventsTab));

    m_filterTab = new QWidget;
    m_filterTab->setObjectName(QStringLiteral("TabSheet2"));
    // On a small screen the criteria scroll rather than hold the window larger than the screen.
    auto *criteria = new QScrollArea(m_filterTab);
    m_criteriaScroll = criteria;
    criteria->setObjectName(QStringLiteral("CriteriaScroll"));
    criteria->setWidgetResizable(true);
    criteria->setFrameShape(QFrame::NoFrame);
    m_criteriaPanel = new CriteriaPanel(today);
    m_criteriaPanel->setObjectName(QStringLiteral("Panel1"));
    criteria->setWidget(m_criteriaPanel);
    auto *page2 = new QVBoxLayout(m_filterTab);
    page2->setContentsMargins(4, 4, 4, 4);
    page2->addWidget(criteria);

    m_reportTab = new QWidget;
    m_reportTab->setObjectName(QStringLiteral("TabSheet3"));
    m_reportGrid = new QTableView(m_reportTab);
    m_reportGrid->setObjectName(QStringLiteral("StringGrid2"));
    SetUpEventGrid(*m_reportGrid, *m_reportModel);
    auto *page3 = new QVBoxLayout(m_reportTab);
    page3->setContentsMargins(4, 4, 4, 4);
    page3->addWidget(m_reportGrid);
    page3->addWidget(new FindBar(*m_reportGrid, *m_reportModel, m_report, m_reportTab));

    m_tabs->addTab(m_eventsTab, QStringLiteral(" Содержимое журнала "));
    m_tabs->addTab(m_filterTab, QStringLiteral("  Фильтры   "));
    m_tabs->addTab(m_reportTab, QStringLiteral("   Отчет   "));

    auto *portGroup = new QGroupBox(QStringLiteral("№ COM-порта:"), central);
    portGroup->setObjectName(QStringLiteral("PortGroup"));
    PortNumber = new PortComboBox(portGroup);
    PortNumber->setObjectName(QStringLiteral("PortNumber"));
    PortNumber->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    PortNumber->setMinimumContentsLength(8);
    // The entries the program names itself show whole in the box; longer device names show
    // shortened there, whole in the list.
    PortNumber->setMinimumWidth(PortNumber->widthFor(SimulatedPanelText()));
    connect(PortNumber, &PortComboBox::aboutToShowPopup, this, &MainWindow::refreshPorts);
    connect(PortNumber, &QComboBox::activated, this, &MainWindow::portChosen);
    connect(PortNumber, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && !m_ports.value(index).text.isEmpty() &&
            m_ports.value(index).text != NetworkPortText())
            m_chosenPort = index;
    });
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

    m_progress = new QProgressBar(central);
    m_progress->setObjectName(QStringLiteral("pb1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setAlignment(Qt::AlignCenter);
    // Tall enough for the text it shows during a download.
    m_progress->setFixedHeight(m_progress->fontMetrics().height() + 4);

    m_versionLabel = new QLabel(QStringLiteral("версия 1_0"), central);
    m_versionLabel->setObjectName(QStringLiteral("Label1"));
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_versionLabel->setEnabled(false);

    // The gaps between the groups of the side panel give way on a screen too low for them.
    const auto gap = [](int height) {
        return new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Preferred);
    };
    auto *side = new QVBoxLayout;
    side->setSpacing(6);
    side->addItem(gap(22)); // the port group level with the tables' top
    side->addWidget(portGroup);
    side->addWidget(speedGroup);
    side->addItem(gap(6));
    side->addWidget(ReadButton);
    side->addWidget(CancelButton);
    side->addWidget(m_progress);
    side->addItem(gap(14));
    side->addWidget(SaveButton);
    side->addWidget(LoadButton);
    side->addWidget(SaveSyncBut);
    side->addWidget(SaveAsButton);
    side->addStretch(1);
    side->addWidget(HelpBut);
    side->addWidget(m_versionLabel);
    auto *sideBox = new QWidget(central);
    sideBox->setLayout(side);
    side->setContentsMargins(0, 0, 0, 0);
    sideBox->setFixedWidth(qMax(210, sideBox->minimumSizeHint().width()));

    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(10);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(sideBox);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("MainStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusText = new QLabel(m_statusBar);
    m_statusText->setObjectName(QStringLiteral("StatusText"));
    m_statusText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long status never holds the window wider than the screen; it is cut instead.
    m_statusText->setMinimumWidth(1);
    m_statusBar->addWidget(m_statusText, 1);
    m_sourceField = new ElidingLabel(m_statusBar);
    m_sourceField->setObjectName(QStringLiteral("SourceField"));
    m_statusBar->addPermanentWidget(m_sourceField);
    m_statusBar->installEventFilter(this);
    setStatusBar(m_statusBar);

    connect(ReadButton, &QPushButton::clicked, this, &MainWindow::ReadButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &MainWindow::CancelButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &MainWindow::SaveButtonClick);
    connect(LoadButton, &QPushButton::clicked, this, &MainWindow::LoadButtonClick);
    connect(SaveSyncBut, &QPushButton::clicked, this, &MainWindow::SaveSyncButClick);
    connect(SaveAsButton, &QPushButton::clicked, this, &MainWindow::SaveAsButtonClick);
    connect(HelpBut, &QPushButton::clicked, this, &MainWindow::HelpButClick);
    connect(m_criteriaPanel, &CriteriaPanel::runRequested, this, &MainWindow::RunSearchClick);

    refreshPorts();
    PortNumber->setCurrentIndex(0);

    // F5 reads the log as the button does, whichever control has the focus.
    auto *read = makeAction(this, "ReadShortcut", ReadButton->text());
    read->setShortcut(QKeySequence(Qt::Key_F5));
    read->setShortcutContext(Qt::WindowShortcut);
    addAction(read);
    connect(read, &QAction::triggered, this, [this] {
        if (ReadButton->isEnabled())
            ReadButton->click();
    });
    // A download starts with the choice of the port, so the keyboard starts there too.
    PortNumber->setFocus(Qt::OtherFocusReason);
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    m_fileMenu = bar->addMenu(QStringLiteral("&Файл"));
    m_fileMenu->setObjectName(QStringLiteral("N2"));
    Open = makeAction(this, "Open", QStringLiteral("&Открыть ..."));
    Save = makeAction(this, "Save", QStringLiteral("Со&хранить все ..."));
    SaveChosen = makeAction(this, "SaveChosen", QStringLiteral("Сохранить &выбранное ..."));
    SaveSync = makeAction(this, "SaveSync", QStringLiteral("Сохранить с &синхронизацией ..."));
    // A separator's caption would show beside its line in some styles.
    m_exitSeparator = makeAction(this, "N4", QString());
    m_exitSeparator->setSeparator(true);
    Exit = makeAction(this, "Exit", QStringLiteral("В&ыход"));
    Open->setShortcut(QKeySequence::Open);
    Save->setShortcut(QKeySequence::Save);
    m_fileMenu->addActions({Open, Save, SaveChosen, SaveSync});
    addExportItems(m_fileMenu);
    m_fileMenu->addActions({m_exitSeparator, Exit});

    m_serviceMenu = bar->addMenu(QStringLiteral("&Сервис"));
    m_serviceMenu->setObjectName(QStringLiteral("N1"));
    ArchiveSet = makeAction(this, "ArchiveSet", QStringLiteral("&Настройки ..."));
    m_serviceMenu->addAction(ArchiveSet);
    m_languageMenu = new LanguageMenu(this);
    m_serviceMenu->addMenu(m_languageMenu);
    RusLang = m_languageMenu->russian();
    EnglLang = m_languageMenu->english();
    TatarLang = m_languageMenu->tatar();
    // Find in the table of the open tab.
    QAction *find = makeAction(this, "Find", QStringLiteral("На&йти ..."));
    find->setShortcut(QKeySequence::Find);
    m_serviceMenu->addAction(find);
    connect(find, &QAction::triggered, this, [this] {
        if (auto *findBar = m_tabs->currentWidget()->findChild<FindBar *>())
            findBar->open();
    });
    Statistics = makeAction(this, "Statistics", QStringLiteral("С&татистика ..."));
    m_serviceMenu->addAction(Statistics);
    connect(Statistics, &QAction::triggered, this, &MainWindow::StatisticsClick);
    m_traceAction = makeAction(this, "WireTrace", QStringLiteral("&Записывать обмен с прибором"));
    m_traceAction->setCheckable(true);
    m_traceAction->setStatusTip(WireTraceFolderTip());
    m_serviceMenu->addAction(m_traceAction);

    HelpLine = bar->addMenu(QStringLiteral("&Помощь"));
    HelpLine->setObjectName(QStringLiteral("HelpLine"));
    m_helpAction = makeAction(this, "N7", QStringLiteral("&Вызов Help"));
    m_helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    m_aboutSeparator = makeAction(this, "N9", QString());
    m_aboutSeparator->setSeparator(true);
    About = makeAction(this, "About", QStringLiteral("&О программе ..."));
    HelpLine->addActions({m_helpAction, m_aboutSeparator, About});

    connect(Open, &QAction::triggered, this, &MainWindow::OpenClick);
    connect(Save, &QAction::triggered, this, &MainWindow::SaveClick);
    connect(SaveChosen, &QAction::triggered, this, &MainWindow::SaveChosenClick);
    connect(SaveSync, &QAction::triggered, this, &MainWindow::SaveSyncClick);
    connect(Exit, &QAction::triggered, this, &MainWindow::ExitClick);
    connect(ArchiveSet, &QAction::triggered, this, &MainWindow::ArchiveSetClick);
    connect(RusLang, &QAction::triggered, this, &MainWindow::RusLangClick);
    connect(EnglLang, &QAction::triggered, this, &MainWindow::EnglLangClick);
    connect(TatarLang, &QAction::triggered, this, &MainWindow::TatarLangClick);
    connect(m_helpAction, &QAction::triggered, this, &MainWindow::HelpClick);
    connect(About, &QAction::triggered, this, &MainWindow::AboutClick);
}
