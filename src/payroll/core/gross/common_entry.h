#pragma once
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/paylist/column_parameters.h"

#include <QStringList>
#include <array>

namespace morvel::payroll {

class PayrollLookups;

// What the common page of gross-wage entry holds, as typed.
struct CommonEntry {
    QString days, hours, date, centre, output, machine;
    std::array<QString, 4> values;
    QString text;
};

// Which fields the column asks for.
bool shows_days(const ColumnParameters& c);
bool shows_hours(const ColumnParameters& c);
bool shows_value(const ColumnParameters& c, int value); // value 0-3: its caption is not blank

// The entry fields whose meaning a change of column changes, so that a number typed for one
// column never stands for another: days or hours of another kind, a value under another caption
// or prefilled otherwise, and whatever the new column does not show.
struct MeaningChange {
    bool days = false, hours = false;
    std::array<bool, 4> values{};
};
MeaningChange meaning_change(const ColumnParameters& before, const ColumnParameters& after);

// The messages of the common check in the order the page shows them; empty when the entry
// may be written.
QStringList common_entry_faults(const CommonEntry& e, const ColumnParameters& c, int year,
                                const PayrollLookups& lookups);
inline const QString no_faults_text = QStringLiteral("\n\n                     BEZ  CHYBY.");

// The entry's amount by the column's formula (hidden and blank values count 0).
double common_entry_amount(const CommonEntry& e, const ColumnParameters& c);
// "Celkem  1 220,00 Kč".
QString total_line(double amount);

// The row the entry writes for the employee: days and hours into the fields of the column's
// kinds, date, cost centre, output and machine (not 0) by its flags, the shown values.
GrossWageRow common_row(const CommonEntry& e, const ColumnParameters& c, int month, int employee,
                        double amount);

// A day typed as one or two characters gets the month: "5" in March is "0503".
QString completed_day(const QString& typed, int month);
// The hours a day count proposes: days × tpd / 5 as a plain decimal ("" for bad days).
QString hours_for_days(const QString& days, double weekly_hours);

// The quarantine allowance (module 4): a whole number other than 0.
QString quarantine_allowance_fault(const QString& typed);
GrossWageRow quarantine_row(int month, int employee, const ColumnParameters& c, int allowance);

} // namespace morvel::payroll
