#pragma once

#include "archive/SettingsFile.h"
#include "common/EventTable.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class EventTableModel;
class HelpWindow;
class PortComboBox;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class TAboutForm;
class UserPrompts;

// The program's main window: the event table, the filter tab, the report table, the port and
// speed selectors, the action buttons, the status line, the progress bar and the menu. Its
// handlers gather what the user chose, call the actions and show what they return.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Every message, question and file dialog goes through prompts; today fixes the filter's
    // period lists.
    explicit TMainForm(UserPrompts &prompts, const QDate &today = QDate::currentDate(),
                       QWidget *parent = nullptr);
    ~TMainForm() override;

    // The dialogs created beside the window at start-up.
    void setArchiveSetForm(QDialog *form);
    void setAboutForm(TAboutForm *form);
    // The archive settings, shared with the settings dialog.
    SettingsState &settingsState() { return m_settings; }

    // The data of StringGrid1 and StringGrid2; call gridsChanged() after changing them.
    const EventTable &events() const { return m_events; }
    const EventTable &report() const { return m_report; }
    bool logSaved() const { return LogSaved; }
    bool logFromDevice() const { return LogFromDevice; }
    QString statusText() const;
    bool isTabHighlighted(int index) const { return m_highlighted == index; }
    HelpWindow *helpWindow() const;
    // Opens the help page of a topic: 1 the contents, 10 the archive settings.
    void showHelpTopic(int topic);

    // Controls, by the names the program's design gives them.
    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QWidget *TabSheet3;
    QTableView *StringGrid1;
    QTableView *StringGrid2;
    QWidget *Panel1;
    PortComboBox *PortNumber;
    QComboBox *Speed;
    QPushButton *ReadButton;
    QPushButton *CancelButton;
    QPushButton *SaveButton;
    QPushButton *LoadButton;
    QPushButton *SaveSyncBut;
    QPushButton *SaveAsButton;
    QPushButton *HelpBut;
    QStatusBar *MainStatusBar;
    QProgressBar *pb1;
    QLabel *Label1;

    // Menu.
    QMenu *N2;
    QAction *Open;
    QAction *Save;
    QAction *SaveChosen;
    QAction *SaveSync;
    QAction *N4;
    QAction *Exit;
    QMenu *N1;
    QAction *ArchiveSet;
    QMenu *N8;
    QAction *RusLang;
    QAction *EnglLang;
    QAction *TatarLang;
    QMenu *HelpLine;
    QAction *N7;
    QAction *N9;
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
    void PageControl1Change();
    void OpenClick() { LoadButtonClick(); }
    void SaveClick() { SaveButtonClick(); }
    void SaveChosenClick() { SaveAsButtonClick(); }
    void SaveSyncClick() { SaveSyncButClick(); }
    void ExitClick();
    void ArchiveSetClick();
    void N7Click() { HelpButClick(); }
    void AboutClick();
    void RusLangClick();
    void EnglLangClick();
    void TatarLangClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void setStatus(const QString &text);
    void setBusyCursor(bool busy);
    void highlightTab(int index);
    void gridsChanged();
    // Runs an action; an error it raises goes to the error box, with the cursor set back.
    void guarded(const std::function<void()> &action);

    UserPrompts &m_prompts;
    EventTable m_events;
    EventTable m_report;
    EventTableModel *m_eventsModel;
    EventTableModel *m_reportModel;
    QLabel *m_statusText;
    QActionGroup *m_languages;
    int m_highlighted = 0;
    bool m_busyCursor = false;
    QPointer<QDialog> m_archiveSetForm;
    QPointer<TAboutForm> m_aboutForm;
    QPointer<HelpWindow> m_helpWindow;

    // The window's own state.
    bool LogSaved = false;
    bool LogFromDevice = false;
    SettingsState m_settings; // ArchiveDays, ReportAsDoc, SettingsPath, ListBox4
};
