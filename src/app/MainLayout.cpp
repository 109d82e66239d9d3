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
#include <QCoreApplication>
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

// The order of the addTab calls in buildControls must follow these values, since
// retranslateControls sets the tab captions by them.
enum Tab { EventsTabIndex = 0, FiltersTabIndex = 1, ReportTabIndex = 2 };

// Captions and hints come from retranslateControls(), in the interface's language.
QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    // Measured while the button still has no caption, so the height does not depend on the
    // language; a hint of 24 pixels gives a minimum of 28.
    button->setMinimumHeight(button->sizeHint().height() + 4);
    return button;
}

QAction *makeAction(QWidget *parent, const char *name)
{
    auto *action = new QAction(parent);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// Both table models must exist before this runs, as they are dereferenced while the grids are set
// up. Controls are made without captions here, so retranslateControls has to follow before the
// window is readable.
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
    // The bar becomes a child of the tab's page, which is how the Find action of buildMenu reaches
    // it: it looks for a FindBar below the current page. The report page gets its own bar over its
    // own table in the same way.
    page1->addWidget(new FindBar(*m_eventGrid, *m_eventsModel, m_events, m_eventsTab));

    m_filterTab = new QWidget;
    m_filterTab->setObjectName(QStringLiteral("TabSheet2"));
    // On a small screen the criteria scroll rather than hold the window larger than the screen.
    auto *criteria = new QScrollArea(m_filterTab);
    m_criteriaScroll = criteria;
    criteria->setObjectName(QStringLiteral("CriteriaScroll"));
    // Lets the panel grow with the tab's page; without it the panel would keep its own size inside
    // a larger scroll area.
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

    // The order here sets the indexes 0, 1 and 2 that the Tab values above and ReportTab in
    // MainExport.cpp rely on.
    m_tabs->addTab(m_eventsTab, QString());
    m_tabs->addTab(m_filterTab, QString());
    m_tabs->addTab(m_reportTab, QString());

    auto *portGroup = new QGroupBox(central);
    m_portGroup = portGroup;
    portGroup->setObjectName(QStringLiteral("PortGroup"));
    PortNumber = new PortComboBox(portGroup);
    PortNumber->setObjectName(QStringLiteral("PortNumber"));
    // The box asks for room for 8 characters instead of its longest entry, so a long device name
    // does not widen the side panel. retranslateControls later sets a minimum width that fits the
    // simulated panel's name.
    PortNumber->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    PortNumber->setMinimumContentsLength(8);
    connect(PortNumber, &PortComboBox::aboutToShowPopup, this, &MainWindow::refreshPorts);
    // activated comes only from the user's own choice, while currentIndexChanged also follows
    // setCurrentIndex. Code can therefore move the selection without opening the network address
    // dialog of portChosen.
    connect(PortNumber, &QComboBox::activated, this, &MainWindow::portChosen);
    connect(PortNumber, &QComboBox::currentIndexChanged, this, [this](int index) {
        // m_chosenPort keeps the last entry that stands for a port, so that portChosen can go back
        // to it. An index of -1, an entry without text and the network prompt leave it alone: with
        // port 1 chosen and the prompt picked at 3, it stays 1, and cancelling the dialog returns
        // the box to 1.
        if (index >= 0 && !m_ports.value(index).text.isEmpty() &&
            !IsNetworkPortPrompt(m_ports.value(index)))
            m_chosenPort = index;
    });
    (new QVBoxLayout(portGroup))->addWidget(PortNumber);

    auto *speedGroup = new QGroupBox(central);
    m_speedGroup = speedGroup;
    speedGroup->setObjectName(QStringLiteral("SpeedGroup"));
    Speed = new QComboBox(speedGroup);
    Speed->setObjectName(QStringLiteral("Speed"));
    // Two blank entries hold the places for 1200 and 4800 baud. retranslateControls only renames
    // entries 0 and 1, and setItemText does nothing for an entry that does not exist, so both must
    // be added here.
    Speed->addItems({QString(), QString()});
    Speed->setCurrentIndex(0);
    (new QVBoxLayout(speedGroup))->addWidget(Speed);

    ReadButton = makeButton(central, "ReadButton");
    CancelButton = makeButton(central, "CancelButton");
    SaveButton = makeButton(central, "SaveButton");
    LoadButton = makeButton(central, "LoadButton");
    SaveSyncBut = makeButton(central, "SaveSyncBut");
    SaveAsButton = makeButton(central, "SaveAsButton");
    HelpBut = makeButton(central, "HelpBut");

    m_progress = new QProgressBar(central);
    m_progress->setObjectName(QStringLiteral("pb1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setAlignment(Qt::AlignCenter);
    // Tall enough for the text it shows during a download.
    m_progress->setFixedHeight(m_progress->fontMetrics().height() + 4);

    m_versionLabel = new QLabel(central);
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
    // Takes up the spare height, which keeps the help button and the version at the bottom of the
    // panel.
    side->addStretch(1);
    side->addWidget(HelpBut);
    side->addWidget(m_versionLabel);
    // The side panel is a widget of its own, not a bare layout, so that retranslateControls can
    // measure it and fix its width as a whole.
    m_sideBox = new QWidget(central);
    m_sideBox->setLayout(side);
    side->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(10);
    // Only the tabs have a stretch factor, so a wider window gives its extra width to the tables.
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_sideBox);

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
    // A permanent widget stays visible while the bar shows a temporary message, such as a menu
    // item's status tip; the status text, added with addWidget, can be covered by one.
    m_statusBar->addPermanentWidget(m_sourceField);
    // The window's eventFilter sees the status bar's events before the bar does.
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

    // The list has to be filled before an entry is selected: on an empty box setCurrentIndex(0)
    // would select nothing.
    refreshPorts();
    PortNumber->setCurrentIndex(0);

    // F5 reads the log as the button does, whichever control has the focus.
    auto *read = makeAction(this, "ReadShortcut");
    m_readShortcut = read;
    read->setShortcut(QKeySequence(Qt::Key_F5));
    read->setShortcutContext(Qt::WindowShortcut);
    // The action is in no menu, so its shortcut works only because it is added to the window
    // itself.
    addAction(read);
    connect(read, &QAction::triggered, this, [this] {
        // Going through the button ties F5 to the button's state. A reception disables the button
        // in showReceiving, so F5 pressed meanwhile does not start a second one.
        if (ReadButton->isEnabled())
            ReadButton->click();
    });
    // A download starts with the choice of the port, so the keyboard starts there too.
    PortNumber->setFocus(Qt::OtherFocusReason);
}

// Makes the menus and actions without captions and connects them; retranslateMenu dereferences
// what is made here, including the export items, so it can run only afterwards. The find handler
// uses m_tabs, which buildControls makes, but only once it is triggered.
void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    m_fileMenu = bar->addMenu(QString());
    m_fileMenu->setObjectName(QStringLiteral("N2"));
    Open = makeAction(this, "Open");
    Save = makeAction(this, "Save");
    SaveChosen = makeAction(this, "SaveChosen");
    SaveSync = makeAction(this, "SaveSync");
    // A separator's caption would show beside its line in some styles.
    m_exitSeparator = makeAction(this, "N4");
    m_exitSeparator->setSeparator(true);
    Exit = makeAction(this, "Exit");
    Open->setShortcut(QKeySequence::Open);
    Save->setShortcut(QKeySequence::Save);
    m_fileMenu->addActions({Open, Save, SaveChosen, SaveSync});
    // The export items bring their own separator, so the call has to stay between the save items
    // and the exit group.
    addExportItems(m_fileMenu);
    m_fileMenu->addActions({m_exitSeparator, Exit});

    m_serviceMenu = bar->addMenu(QString());
    m_serviceMenu->setObjectName(QStringLiteral("N1"));
    ArchiveSet = makeAction(this, "ArchiveSet");
    m_serviceMenu->addAction(ArchiveSet);
    m_languageMenu = new LanguageMenu(this);
    m_serviceMenu->addMenu(m_languageMenu);
    // These three actions come from the language menu and are not made here. The window only
    // connects them to its handlers, and retranslateMenu gives them no caption.
    RusLang = m_languageMenu->russian();
    EnglLang = m_languageMenu->english();
    TatarLang = m_languageMenu->tatar();
    // Find in the table of the open tab.
    QAction *find = makeAction(this, "Find");
    m_findAction = find;
    find->setShortcut(QKeySequence::Find);
    m_serviceMenu->addAction(find);
    connect(find, &QAction::triggered, this, [this] {
        // Searches only the page now shown, so the events and the report are each searched by
        // their own bar. A page without a FindBar gives null, and the shortcut does nothing there.
        if (auto *findBar = m_tabs->currentWidget()->findChild<FindBar *>())
            findBar->open();
    });
    Statistics = makeAction(this, "Statistics");
    m_serviceMenu->addAction(Statistics);
    connect(Statistics, &QAction::triggered, this, &MainWindow::StatisticsClick);
    m_traceAction = makeAction(this, "WireTrace");
    // The item is a switch: choosing it flips its check mark.
    m_traceAction->setCheckable(true);
    m_serviceMenu->addAction(m_traceAction);

    HelpLine = bar->addMenu(QString());
    HelpLine->setObjectName(QStringLiteral("HelpLine"));
    m_helpAction = makeAction(this, "N7");
    m_helpAction->setShortcut(QKeySequence(Qt::Key_F1));
    m_aboutSeparator = makeAction(this, "N9");
    m_aboutSeparator->setSeparator(true);
    About = makeAction(this, "About");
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

// Changes captions in place and adds no entries, so it can run again after a change of language
// and keep the open tab, the port and the speed as chosen. buildControls must have run before it.
void MainWindow::retranslateControls()
{
    setWindowTitle(tr("Программа \"Журнал событий\" для Ровен-470-ЛК (для версии ПО прибора 5_3 "
                      "и выше)"));
    m_tabs->setTabText(EventsTabIndex, tr(" Содержимое журнала "));
    m_tabs->setTabText(FiltersTabIndex, tr("  Фильтры   "));
    m_tabs->setTabText(ReportTabIndex, tr("   Отчет   "));
    m_portGroup->setTitle(tr("№ COM-порта:"));
    m_speedGroup->setTitle(tr("Скорость данных:"));
    Speed->setItemText(0, tr("1200 бод"));
    Speed->setItemText(1, tr("4800 бод"));

    // The table is built anew at each call because tr() gives the text of the language in force at
    // that moment; a static table would keep the captions of the first one.
    const struct {
        QPushButton *button;
        QString caption;
        QString hint;
    } buttons[] = {
        {ReadButton, tr("Считать журнал"), tr("прием журнала событий от прибора Р-470 ")},
        {CancelButton, tr("Остановить"), tr("остановка приема журнала событий от прибора Р-470")},
        {SaveButton, tr("Сохранить всё "),
         tr("запись всего журнала событий в *.mes файл с одновременной записью в (*.doc/*.txt) "
            "файл ")},
        {LoadButton, tr("Открыть файл"), tr("открытие журнала событий из *.mes файла ")},
        {SaveSyncBut, tr("Сохранить с синхр."),
         tr("добавление событий в хронол. порядке в архивный файл Archive_Sobytex-LK.mes ( "
            "*.doc/*.txt)  ")},
        {SaveAsButton, tr("Сохранить выбран. "),
         tr("запись выборки из журнала событий в *.mes файл с одновременной записью в "
            "(*.doc/*.txt)  файл ")},
        {HelpBut, tr("Help"), tr("Вызов справки")},
    };
    for (const auto &b : buttons) {
        b.button->setText(b.caption);
        b.button->setToolTip(b.hint);
    }
    // Copies the caption the loop has just set, so it has to come after the loop.
    m_readShortcut->setText(ReadButton->text());
    // The version is looked up under AboutBox, not under this window's own context, so its
    // translation has to be filed there.
    m_versionLabel->setText(QCoreApplication::translate("AboutBox", VersionText));

    // The entries the program names itself show whole in the box; longer device names show
    // shortened there, whole in the list. The side panel is as wide as its widest text needs.
    PortNumber->setMinimumWidth(PortNumber->widthFor(SimulatedPanelText()));
    // setFixedWidth sets both limits, so the ones left by the previous language are lifted before
    // the new width is set.
    m_sideBox->setMinimumWidth(0);
    m_sideBox->setMaximumWidth(QWIDGETSIZE_MAX);
    // Has to come after the captions and the port box's minimum width, since both count in the
    // hint. The panel is never narrower than 210: a hint of 180 gives 210, a hint of 240 gives
    // 240.
    m_sideBox->setFixedWidth(qMax(210, m_sideBox->minimumSizeHint().width()));
}

// Covers the captions of the window's own items, export items included; separators are left
// without any. The letter after an ampersand picks the item from the keyboard, so letters within
// one menu should differ: in the Russian file menu "Сохранить все" uses "х" because "с" goes to
// the item with synchronisation.
void MainWindow::retranslateMenu()
{
    m_fileMenu->setTitle(tr("&Файл"));
    Open->setText(tr("&Открыть ..."));
    Save->setText(tr("Со&хранить все ..."));
    SaveChosen->setText(tr("Сохранить &выбранное ..."));
    SaveSync->setText(tr("Сохранить с &синхронизацией ..."));
    PrintTable->setText(tr("&Печать ..."));
    SavePdf->setText(tr("Сохранить в P&DF ..."));
    ExportCsv->setText(tr("&Экспорт в CSV ..."));
    ExportXlsx->setText(tr("Экспорт в E&xcel ..."));
    Exit->setText(tr("В&ыход"));
    m_serviceMenu->setTitle(tr("&Сервис"));
    ArchiveSet->setText(tr("&Настройки ..."));
    m_findAction->setText(tr("На&йти ..."));
    Statistics->setText(tr("С&татистика ..."));
    m_traceAction->setText(tr("&Записывать обмен с прибором"));
    // The tip holds a translated sentence around the folder's path, so it is built again with the
    // captions.
    m_traceAction->setStatusTip(WireTraceFolderTip());
    HelpLine->setTitle(tr("&Помощь"));
    m_helpAction->setText(tr("&Вызов Help"));
    About->setText(tr("&О программе ..."));
}
