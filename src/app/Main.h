#pragma once

#include "app/Language.h"
#include "archive/SettingsFile.h"
#include "common/EventTable.h"
#include "link/PortNames.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class BytePort;
class CriteriaPanel;
class ElidingLabel;
class EventTableModel;
class HelpWindow;
class LongWorkOwner;
class PortComboBox;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class StatsWindow;
class AboutBox;
class ArchiveSettingsDialog;
class PrintDialogs;
class UserPrompts;
struct ExportSource;
struct OpenOutcome;

// The program's main window: the event table, the filter tab, the report table, the port and
// speed selectors, the action buttons, the status line, the progress bar and the menu. Its
// handlers gather what the user chose, call the actions and show what they return.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Every message, question and file dialog goes through prompts; today fixes the filter's
    // period lists.
    explicit MainWindow(UserPrompts &prompts, const QDate &today = QDate::currentDate(),
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    // The dialogs created beside the window at start-up.
    void setSettingsDialog(ArchiveSettingsDialog *dialog);
    void setAboutBox(AboutBox *box);
    // The version the window shows, which the about box repeats: in Russian, as the about box
    // translates it itself into the language of the moment.
    QString versionText() const;
    // The archive settings, shared with the settings dialog.
    SettingsState &settingsState() { return m_settings; }

    // The data of m_eventGrid and m_reportGrid; call gridsChanged() after changing them.
    const EventTable &events() const { return m_events; }
    const EventTable &report() const { return m_report; }
    bool logSaved() const { return LogSaved; }
    bool logFromDevice() const { return LogFromDevice; }
    QString statusText() const;
    QString sourceText() const;
    bool isTabHighlighted(int index) const { return m_highlighted == index; }
    HelpWindow *helpWindow() const;
    // The statistics window the last "Статистика ..." opened, while it is open.
    StatsWindow *statsWindow() const;
    // Opens the help page of a topic (1 the contents, 10 the archive settings) beside the window
    // that asked for it: a dialog, or this window when none is given.
    void showHelpTopic(int topic, QWidget *asker = nullptr);

    // The port a reception uses for the chosen entry and speed; tests give their own.
    using PortFactory = std::function<std::unique_ptr<BytePort>(const PortEntry &, int baud)>;
    void setPortFactory(PortFactory factory) { m_portFactory = std::move(factory); }
    // The two pauses at the end of a reception (200 ms), shorter in tests.
    void setReceptionPause(int ms) { m_receptionPauseMs = ms; }
    // True from "Считать журнал" until the reception thread has ended.
    bool receptionRunning() const;
    // Returns once the running reception, if any, has ended; the window keeps handling events
    // meanwhile, so a reception waiting for the window can finish.
    void waitForReceptionEnd();
    // The port list as PortNumber shows it, read again from the system.
    void refreshPorts();
    // The port list's entry chosen by the user: "Сетевой порт ..." asks for the address.
    void portChosen(int index);
    const QList<PortEntry> &portEntries() const { return m_ports; }
    // The printer's preview and print dialogs; tests give their own.
    void setPrintDialogs(std::shared_ptr<PrintDialogs> dialogs);

private:
    // Controls, named by role; each keeps its designer name as its Qt objectName, by which tests
    // find it.
    QTabWidget *m_tabs;
    QWidget *m_eventsTab;
    QWidget *m_filterTab;
    QWidget *m_reportTab;
    QTableView *m_eventGrid;
    QTableView *m_reportGrid;
    CriteriaPanel *m_criteriaPanel;
    PortComboBox *PortNumber;
    QComboBox *Speed;
    QPushButton *ReadButton;
    QPushButton *CancelButton;
    QPushButton *SaveButton;
    QPushButton *LoadButton;
    QPushButton *SaveSyncBut;
    QPushButton *SaveAsButton;
    QPushButton *HelpBut;
    QStatusBar *m_statusBar;
    QProgressBar *m_progress;
    QLabel *m_versionLabel;

    // Menu.
    QMenu *m_fileMenu;
    QAction *Open;
    QAction *Save;
    QAction *SaveChosen;
    QAction *SaveSync;
    QAction *ExportSeparator; // the print, PDF, CSV and Excel items follow it
    QAction *PrintTable;
    QAction *SavePdf;
    QAction *ExportCsv;
    QAction *ExportXlsx;
    QAction *m_exitSeparator;
    QAction *Exit;
    QMenu *m_serviceMenu;
    QAction *ArchiveSet;
    QAction *Statistics;
    QAction *m_traceAction; // "Записывать обмен с прибором"
    LanguageMenu *m_languageMenu;
    QAction *RusLang;
    QAction *EnglLang;
    QAction *TatarLang;
    QMenu *HelpLine;
    QAction *m_helpAction;
    QAction *m_aboutSeparator;
    QAction *About;

    // Handlers. An error that escapes an action is shown in an error box; the window stays
    // usable.
    void ReadButtonClick();
    void OpenPort();
    void CancelButtonClick();
    void SaveButtonClick();
    void LoadButtonClick();
    void SaveAsButtonClick();
    void SaveSyncButClick();
    void HelpButClick();
    void RunSearchClick();
    void tabChanged();
    void OpenClick() { LoadButtonClick(); }
    void SaveClick() { SaveButtonClick(); }
    void SaveChosenClick() { SaveAsButtonClick(); }
    void SaveSyncClick() { SaveSyncButClick(); }
    // Print, save as PDF and export as CSV the table of the shown tab (MainExport.cpp).
    void PrintTableClick();
    void SavePdfClick();
    void ExportCsvClick();
    void ExportXlsxClick();
    void ExitClick();
    void ArchiveSetClick();
    // The statistics of the table in view: the report while its tab is shown, else the events.
    void StatisticsClick();
    void HelpClick() { HelpButClick(); }
    void AboutClick();
    void RusLangClick();
    void EnglLangClick();
    void TatarLangClick();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Reception;

    static constexpr const char *VersionText = "версия 1_0";

    void buildControls(const QDate &today);
    // Opens where the user left the window last time, or at the designed size fitted into the
    // screen.
    void placeOnScreen();
    // The status line keeps the room its text needs; the source field beside it takes the rest,
    // shortened with its whole text in a tooltip when the window is narrow. laidOutWidth: the
    // status bar's width its fields were last laid out for, when it is not its width now.
    void fitStatusFields(int laidOutWidth = -1);
    // The port and speed of the last run, while that port is still in the list.
    void chooseRememberedPort();
    void rememberForNextRun();
    void buildMenu();
    void addExportItems(QMenu *menu);
    // Every text of the window in the interface's language: at construction and on each switch.
    void retranslate();
    void retranslateControls();
    void retranslateMenu();
    std::optional<ExportSource> exportSource(const QString &noEvents);
    // A writing on a worker thread with its progress (0..100) in m_progress; rethrows what it
    // threw.
    void runWriting(const std::function<void(const std::function<void(int)> &)> &work);
    void setStatus(const QString &text);
    // The status bar's lasting field: where the event table came from (a log file's name, or the
    // panel with the time its download ended), its events and their period. Empty for no source.
    // It is composed again in the new language on a switch.
    void setTableSource(const QString &fileName, const QString &panelReadAt = QString());
    void showTableSource();
    void highlightTab(int index);
    void gridsChanged();
    // Buttons, selectors and tabs as they are between receptions.
    void showIdle();
    void decodeReceivedLog(const QByteArray &rawLog, int receivedRecords);
    // Open's reading: on a worker thread, with progress in m_progress, the window painting
    // meanwhile.
    OpenOutcome readLogFile(const QString &path, EventTable &events, EventTable &report);
    // Runs an action; an error it raises goes to the error box, with the cursor set back.
    void guarded(const std::function<void()> &action);

    UserPrompts &m_prompts;
    EventTable m_events;
    EventTable m_report;
    EventTableModel *m_eventsModel;
    EventTableModel *m_reportModel;
    QLabel *m_statusText;
    ElidingLabel *m_sourceField;
    QString m_sourceFile;        // the log file the event table came from, or
    QString m_sourcePanelReadAt; // when the panel's log was downloaded ("19.12.2026 15:40")
    int m_sourceEvents = 0;      // the events the table held then, and their period
    QString m_sourcePeriod;      // "01.12.26 – 19.12.26"
    QGroupBox *m_portGroup;
    QGroupBox *m_speedGroup;
    QWidget *m_sideBox;      // the port panel and the buttons beside the tabs
    QAction *m_readShortcut; // F5
    QAction *m_findAction;
    QWidget *m_criteriaScroll; // the filter tab's scroll area around m_criteriaPanel
    int m_highlighted = 0;
    QPointer<ArchiveSettingsDialog> m_settingsDialog;
    QPointer<AboutBox> m_aboutBox;
    QPointer<HelpWindow> m_helpWindow;
    QPointer<StatsWindow> m_statsWindow;
    QList<PortEntry> m_ports;
    int m_chosenPort = 0; // the entry chosen before "Сетевой порт ...", to go back to
    PortFactory m_portFactory;
    int m_receptionPauseMs = 200;
    std::shared_ptr<PrintDialogs> m_printDialogs;
    bool m_startingReception = false;
    // The busy cursor, the progress bar's long work, Open's and the writings' worker thread and
    // the running reception.
    LongWorkOwner *m_longWork;

    // The window's own state.
    bool LogSaved = false;
    bool LogFromDevice = false;
    std::unique_ptr<BytePort> PortHandle; // from OpenPort until the reception thread takes it
    SettingsState m_settings;             // ArchiveDays, ReportAsDoc, SettingsPath, fileLines
};
