#pragma once
#include "platform/date_value.h"
#include "platform/store/field_def.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantHash>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The monthly amounts the year-end window asks for, valid in the new year.
struct NextYearAmounts {
    int taxpayer_credit = 2570;             // "Poplatník"
    int student_credit = 0;                 // "Student"
    int partial_invalidity_credit = 210;    // "Částečná invalidita"
    int full_invalidity_credit = 420;       // "Plná invalidita"
    int ztpp_credit = 1345;                 // "ZTP/P"
    int social_maximum_base = 2350416;      // "max. VZ roční pro soc. poj."
    int health_maximum_base = 99999999;     // "max. VZ roční pro zdr. poj."
    int maximum_bonus = 999999;             // "Maximální měsíční bonus"
    int minimum_wage = 22400;               // "Minimální mzda"
};

// A range of employee numbers typed as two texts; a blank bound is 1 or 999999, and the whole
// range 1-999999 counts as not set.
struct EmployeeRange {
    int from = 1;
    int to = 999999;
    static EmployeeRange parse(const QString& from, const QString& to);
    bool set() const { return from != 1 || to != 999999; }
    bool contains(int number) const { return number >= from && number <= to; }
};

// Whether an employment that ends on `end` goes on into the year after `year`: no end, or an end
// in a later year.
bool employment_goes_on(DateValue end, int year);

// The employees carried into the new year, in number order: those whose employment goes on and
// who are not left out, and those always taken.
QList<int> employees_to_carry(store::Database& payroll, int year, const EmployeeRange& left_out,
                              const EmployeeRange& always_taken);

// Holiday taken in the year per carried employee: days drawn (module 71) and hours drawn (module 72).
struct HolidayTaken {
    double days = 0;
    double hours = 0;
};
QHash<int, HolidayTaken> holiday_taken(store::Database& payroll, const QList<int>& employees);

// What the new cards take from the year closed.
struct CardCarry {
    int year = 0;                    // the year closed
    int previous_taxpayer_credit = 0;  // the statutory credit of that year: cards holding it get the new one
    NextYearAmounts amounts;
};

// The rows of the new year's cards, children, fixed items and monthly-report values (`karty`) of
// the carried employees, as the year end writes them into the next year's tables; the cards into
// `next_year_cards_def()`, the table's layout with the columns the structure upgrade adds. This
// year's submissions stay behind with their year.
store::TableDef next_year_cards_def();
std::vector<QVariantHash> next_year_cards(store::Database& payroll, const QList<int>& employees,
                                          const QHash<int, HolidayTaken>& taken, const CardCarry& carry);
std::vector<QVariantHash> next_year_children(store::Database& payroll, const QList<int>& employees, int year);
std::vector<QVariantHash> next_year_fixed_items(store::Database& payroll, const QList<int>& employees);
std::vector<QVariantHash> next_year_report_values(store::Database& payroll, const QList<int>& employees);

} // namespace morvel::payroll
