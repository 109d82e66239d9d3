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
    page1->addWidget(new FindBar(*StringGrid1, *m_eventsModel, m_events, TabSheet1));

    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    // On a small screen the criteria scroll rather than hold the window larger than the screen.
    auto *criteria = new QScrollArea(TabSheet2);
    m_criteriaScroll = criteria;
    criteria->setObjectName(QStringLiteral("CriteriaScroll"));
    criteria->setWidgetResizable(true);
    criteria->setFrameShape(QFrame::NoFrame);
    Panel1 = new CriteriaPanel(today);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    criteria->setWidget(Panel1);
    auto *page2 = new QVBoxLayout(TabSheet2);
    page2->setContentsMargins(4, 4, 4, 4);
    page2->addWidget(criteria);

    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    StringGrid2 = new QTableView(TabSheet3);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    SetUpEventGrid(*StringGrid2, *m_reportModel);
    auto *page3 = new QVBoxLayout(TabSheet3);
    page3->setContentsMargins(4, 4, 4, 4);
    page3->addWidget(StringGrid2);
    page3->addWidget(new FindBar(*StringGrid2, *m_reportModel, m_report, TabSheet3));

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

    pb1 = new QProgressBar(central);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 100);
    pb1->setValue(0);
    pb1->setTextVisible(false);
    pb1->setAlignment(Qt::AlignCenter);
    // Tall enough for the text it shows during a download.
    pb1->setFixedHeight(pb1->fontMetrics().height() + 4);

    Label1 = new QLabel(QStringLiteral("версия 1_0"), central);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setEnabled(false);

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
    side->addWidget(pb1);
    side->addItem(gap(14));
    side->addWidget(SaveButton);
    side->addWidget(LoadButton);
    side->addWidget(SaveSyncBut);
    side->addWidget(SaveAsButton);
    side->addStretch(1);
    side->addWidget(HelpBut);
    side->addWidget(Label1);
    auto *sideBox = new QWidget(central);
    sideBox->setLayout(side);
    side->setContentsMargins(0, 0, 0, 0);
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
    // A long status never holds the window wider than the screen; it is cut instead.
    m_statusText->setMinimumWidth(1);
    MainStatusBar->addWidget(m_statusText, 1);
    m_sourceField = new ElidingLabel(MainStatusBar);
    m_sourceField->setObjectName(QStringLiteral("SourceField"));
    MainStatusBar->addPermanentWidget(m_sourceField);
    MainStatusBar->installEventFilter(this);
    setStatusBar(MainStatusBar);

    connect(ReadButton, &QPushButton::clicked, this, &MainWindow::ReadButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &MainWindow::CancelButtonClick);
    connect(SaveButton, &QPushButton::clicked, this, &MainWindow::SaveButtonClick);
    connect(LoadButton, &QPushButton::clicked, this, &MainWindow::LoadButtonClick);
    connect(SaveSyncBut, &QPushButton::clicked, this, &MainWindow::SaveSyncButClick);
    connect(SaveAsButton, &QPushButton::clicked, this, &MainWindow::SaveAsButtonClick);
    connect(HelpBut, &QPushButton::clicked, this, &MainWindow::HelpButClick);
    connect(Panel1->RunSearch, &QPushButton::clicked, this, &MainWindow::RunSearchClick);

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

    N2 = bar->addMenu(QStringLiteral("&Файл"));
    N2->setObjectName(QStringLiteral("N2"));
    Open = makeAction(this, "Open", QStringLiteral("&Открыть ..."));
    Save = makeAction(this, "Save", QStringLiteral("Со&хранить все ..."));
    SaveChosen = makeAction(this, "SaveChosen", QStringLiteral("Сохранить &выбранное ..."));
    SaveSync = makeAction(this, "SaveSync", QStringLiteral("Сохранить с &синхронизацией ..."));
    // A separator's caption would show beside its line in some styles.
    N4 = makeAction(this, "N4", QString());
    N4->setSeparator(true);
    Exit = makeAction(this, "Exit", QStringLiteral("В&ыход"));
    Open->setShortcut(QKeySequence::Open);
    Save->setShortcut(QKeySequence::Save);
    N2->addActions({Open, Save, SaveChosen, SaveSync});
    addExportItems(N2);
    N2->addActions({N4, Exit});

    N1 = bar->addMenu(QStringLiteral("&Сервис"));
    N1->setObjectName(QStringLiteral("N1"));
    ArchiveSet = makeAction(this, "ArchiveSet", QStringLiteral("&Настройки ..."));
    N1->addAction(ArchiveSet);
    N8 = new LanguageMenu(this);
    N1->addMenu(N8);
    RusLang = N8->russian();
    EnglLang = N8->english();
    TatarLang = N8->tatar();
    // Find in the table of the open tab.
    QAction *find = makeAction(this, "Find", QStringLiteral("На&йти ..."));
    find->setShortcut(QKeySequence::Find);
    N1->addAction(find);
    connect(find, &QAction::triggered, this, [this] {
        if (auto *findBar = PageControl1->currentWidget()->findChild<FindBar *>())
            findBar->open();
    });
    Statistics = makeAction(this, "Statistics", QStringLiteral("С&татистика ..."));
    N1->addAction(Statistics);
    connect(Statistics, &QAction::triggered, this, &MainWindow::StatisticsClick);
    m_traceAction = makeAction(this, "WireTrace", QStringLiteral("&Записывать обмен с прибором"));
    m_traceAction->setCheckable(true);
    m_traceAction->setStatusTip(WireTraceFolderTip());
    N1->addAction(m_traceAction);

    HelpLine = bar->addMenu(QStringLiteral("&Помощь"));
    HelpLine->setObjectName(QStringLiteral("HelpLine"));
    N7 = makeAction(this, "N7", QStringLiteral("&Вызов Help"));
    N7->setShortcut(QKeySequence(Qt::Key_F1));
    N9 = makeAction(this, "N9", QString());
    N9->setSeparator(true);
    About = makeAction(this, "About", QStringLiteral("&О программе ..."));
    HelpLine->addActions({N7, N9, About});

    connect(Open, &QAction::triggered, this, &MainWindow::OpenClick);
    connect(Save, &QAction::triggered, this, &MainWindow::SaveClick);
    connect(SaveChosen, &QAction::triggered, this, &MainWindow::SaveChosenClick);
    connect(SaveSync, &QAction::triggered, this, &MainWindow::SaveSyncClick);
    connect(Exit, &QAction::triggered, this, &MainWindow::ExitClick);
    connect(ArchiveSet, &QAction::triggered, this, &MainWindow::ArchiveSetClick);
    connect(RusLang, &QAction::triggered, this, &MainWindow::RusLangClick);
    connect(EnglLang, &QAction::triggered, this, &MainWindow::EnglLangClick);
    connect(TatarLang, &QAction::triggered, this, &MainWindow::TatarLangClick);
    connect(N7, &QAction::triggered, this, &MainWindow::N7Click);
    connect(About, &QAction::triggered, this, &MainWindow::AboutClick);
}
