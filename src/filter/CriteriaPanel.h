#pragma once

#include "filter/FilterEngine.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The filter tab's criteria panel (Panel1). Checking a box enables, disables, checks or unchecks
// others; each reaction runs only when a box's state really changes, so they chain. The panel
// keeps no state beyond its controls, each found by its designer name as its Qt objectName.
class CriteriaPanel : public QWidget {
    Q_OBJECT
public:
    // Starts with no box checked, every criterion disabled and the period lists on today.
    explicit CriteriaPanel(const QDate &today = QDate::currentDate(), QWidget *parent = nullptr);

    // Every box's checked state and every list's selected item.
    FilterCriteria criteria() const;
    // Shows the period items of criteria, as RunFilter may have adjusted them.
    void showDates(const FilterCriteria &criteria);

Q_SIGNALS:
    // "Выполнить" was clicked.
    void runRequested();

private:
    // Left: prompt, category boxes, the button.
    QLabel *PromptLabel;
    QLabel *ShowLabel; // "Отобразить в отчете:"
    QCheckBox *BySystem;
    QCheckBox *ByObject;
    QCheckBox *ByDate;
    QCheckBox *ByEvent;
    QCheckBox *ByConfirm;
    QPushButton *RunSearch;

    // System group.
    QLabel *SystemLabel;
    QCheckBox *Pult;
    QCheckBox *Rpu;
    QCheckBox *Rpu1;
    QCheckBox *Rpu2;
    QCheckBox *Rpu3;
    QCheckBox *Rpu4;

    // Object group.
    QLabel *ObjectLabel;
    QCheckBox *Object;
    QLabel *FromObject;
    QComboBox *Object1;
    QLabel *ToObject;
    QComboBox *Object2;
    QCheckBox *Rpd;
    QLabel *FromRpd;
    QComboBox *Rpd1;
    QLabel *ToRpd;
    QComboBox *Rpd2;
    QCheckBox *zone;
    QComboBox *zone1;
    QCheckBox *ObjOut;
    QCheckBox *ObjIn;
    QCheckBox *ExtModule;

    // Period group.
    QLabel *PeriodLabel; // "за период", never disabled
    QLabel *FromTime;
    QLabel *ToTime;
    QLabel *Day1;
    QLabel *Month1;
    QLabel *Year1;
    QLabel *Day2;
    QLabel *Month2;
    QLabel *Year2;
    QLabel *DayDot1;
    QLabel *MonthDot1;
    QLabel *PeriodDash;
    QLabel *DayDot2;
    QLabel *MonthDot2;
    QComboBox *DateFrom;
    QComboBox *MonthFrom;
    QComboBox *YearFrom;
    QComboBox *DateTo;
    QComboBox *MonthTo;
    QComboBox *YearTo;

    // Type group.
    QLabel *TypeLabel; // "по типу"
    QCheckBox *OnLine;
    QCheckBox *OffLine;
    QCheckBox *Alarm;
    QCheckBox *Fire;
    QCheckBox *DisrepairPower;
    QCheckBox *RecoverPower;
    QCheckBox *Damage;
    QCheckBox *RecoverDamage;
    QCheckBox *RCBlock;
    QCheckBox *RecoverRC;
    QCheckBox *NoConnect;
    QCheckBox *RecoverConnect;

    // Confirmation group.
    QLabel *ConfirmLabel; // "подтверждения"
    QLabel *CodeLabel;
    QLabel *FromCode;
    QComboBox *CodeFrom;
    QLabel *ToCode;
    QComboBox *CodeTo;

protected:
    void changeEvent(QEvent *event) override;

private:
    // Every text in the interface's language: at construction and on each switch.
    void retranslate();
    void buildLayout();
    void connectReactions();
    void setStartState(const QDate &today);
    void updateRunSearch();
    QList<QWidget *> periodControls() const;
    QList<QCheckBox *> typeBoxes() const;
};
