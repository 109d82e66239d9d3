#pragma once

#include "archive/SettingsFile.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;
class UserPrompts;

// "Общие настройки": the days the archive keeps and the report type. Created once at start-up:
// its construction loads "Settings.set" into the window's settings; OK writes them back to the
// start-up folder.
class ArchiveSettingsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 10;

    // Fixes state.SettingsPath to startupDir and loads the settings file from there into state. A
    // file that cannot be read leaves the defaults and is reported through prompts.message; it is
    // left as it is until OK.
    ArchiveSettingsDialog(QWidget *parent, SettingsState &state, UserPrompts &prompts,
                          const QString &startupDir);

    // Opens a topic of the settings' help; the window supplies it.
    void setHelpHook(std::function<void(int topic)> hook) { m_help = std::move(hook); }

    // Puts the controls back to the settings however the dialog closes: OK, Cancel, Escape or
    // the close box.
    void done(int result) override;

private:
    // Each showing starts from the settings in force.
    void showCurrentSettings();
    void ConfirmClick();
    void CancelButClick();
    void ArchiveLengthExit();
    void HelpButClick();

    // The controls, in the form's order.
    QGroupBox *ArchiveGroup;
    QLabel *DaysLabel;
    QLineEdit *ArchiveLength;
    QLabel *DaysUnitLabel;
    UpDown *UpDownArchLeng;
    QFrame *DaysRule;
    QLabel *ReportTypeLabel;
    QComboBox *ExtValue;
    QPushButton *Confirm;
    QPushButton *CancelBut;
    QPushButton *HelpBut;
    QFrame *ReportTypeRule;
    QLabel *ArchiveNameLabel;
    QLineEdit *ArchiveName;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every text in the interface's language: at construction and on each switch.
    void retranslate();
    void restoreControls();

    SettingsState &m_state;
    UserPrompts &m_prompts;
    std::function<void(int)> m_help;
};
