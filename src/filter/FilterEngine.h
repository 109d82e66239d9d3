#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

class EventTable;

// The criteria panel as the engine reads it: every box's checked state and every list's
// selected item index (0 for the first item, -1 for none). Member names follow the controls.
struct FilterCriteria {
    // The five category boxes under "Отобразить в отчете:".
    bool bySystem = false;
    bool byObject = false;
    bool byDate = false;
    bool byEvent = false;
    bool byConfirm = false;

    // System group.
    bool pult = false;
    bool rpu = false;
    bool rpu1 = false;
    bool rpu2 = false;
    bool rpu3 = false;
    bool rpu4 = false;

    // Object group. Object1/Object2 item i is object i + 1, Rpd1/Rpd2 item i is РПД i + 1,
    // zone1 item 0 is every zone and item z (1..8) zone z alone.
    bool object = false;
    int object1 = 0;
    int object2 = 998;
    bool rpd = false;
    int rpd1 = 0;
    int rpd2 = 95;
    bool zone = false;
    int zone1 = 0;
    bool objOut = false;
    bool objIn = false;
    bool extModule = false;

    // Period: day item i is day i + 1, month item i month i + 1, year item i the two-digit
    // year i + 6 (see YearItem); -1 reads as year 5.
    int dateFrom = 0;
    int monthFrom = 0;
    int yearFrom = 0;
    int dateTo = 0;
    int monthTo = 0;
    int yearTo = 0;

    // The twelve type boxes.
    bool onLine = false;
    bool offLine = false;
    bool alarm = false;
    bool fire = false;
    bool disrepairPower = false;
    bool recoverPower = false;
    bool damage = false;
    bool recoverDamage = false;
    bool rcBlock = false;
    bool recoverRC = false;
    bool noConnect = false;
    bool recoverConnect = false;

    // Confirmation: codeFrom/codeTo item i is code i + 1.
    int codeFrom = 0;
    int codeTo = 31;
};

// The year lists hold "2006" .. "2099".
constexpr int FirstListYear = 2006;
constexpr int LastListYear = 2099;
// The item of a four-digit year in the year lists; -1 when the lists do not hold it.
int YearItem(int year);

// Fills the report table with every event-table row that at least one counted criterion
// selects, in event-table order, each row once: headings in row 0, rows numbered 1..F in column
// 0; when nothing is selected, a single row 1 holding a copy of the event table's headings.
//
// When byDate is set the period is first made consistent (the "по:" year, month and day items
// moved up to the "от:" ones where the end lies before the start); the caller shows the
// adjusted items (CriteriaPanel::showDates), also after a failure.
//
// Throws ActionError, naming the row and its date text, when byDate is set and a date cell
// cannot be read; the report table is then left as it was. The window restores its normal
// cursor and status line itself in that case.
void RunFilter(FilterCriteria &criteria, const EventTable &events, EventTable &report);

// The match list without empty entries (0) and repeats: each row number stays at its first
// place, later occurrences are dropped, the rest packed to the front in order.
std::vector<int> CompactMatches(const std::vector<int> &matches);

// Status line texts of a run: before it, and after it from the report table it left.
QString SearchingStatus(); // "Идет поиск событий с заданными параметрами..."
// The events in the report: 0 when it holds none (EventTable::holdsEvents).
int FoundCount(const EventTable &report);
QString FoundStatus(const EventTable &report); // "После фильтрации найдено N событий"
