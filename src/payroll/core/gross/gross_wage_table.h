#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One row of the month's gross wages Hrube<MM>: one wage item of one employee in one pay-list
// column. A field the row kind does not set stays blank (nullopt, NULL in the table); readers
// take a blank number as 0.
struct GrossWageRow {
    qint64 id = 0; // Pocitadlo; 0 until appended
    int month = 0;
    int employee = 0;
    QString surname; // copied from the card when written
    QString first_name;
    int module = 0;
    int column = 0;
    QString column_name;
    std::optional<double> days_worked;      // Dny_od
    std::optional<double> days_not_worked;  // Dny_neod
    std::optional<double> hours_worked;     // Hod_od
    std::optional<double> hours_not_worked; // Hod_neod
    std::optional<double> hours_secondary;  // Hod_vedl
    QString date;                           // "dd.mm." or empty
    std::optional<int> cost_centre;
    std::optional<int> output;
    std::optional<int> machine;
    std::array<std::optional<double>, 4> values; // Kc1..Kc4
    std::optional<double> amount;                // Kc_cel
    QString text;
    std::array<std::optional<int>, 10> aspects; // Volit_1..Volit_10

    double amount_or_zero() const { return amount.value_or(0.0); }
};

// "Hrube03" for month 3.
QString gross_wage_table_name(int month);

// Creates the month's table when its file is missing; true when it did.
bool ensure_gross_wage_table(store::Database& payroll, int month);

// Copies the card's surname, first name and optional aspects into the row (as they are now).
void stamp_employee(store::Database& payroll, GrossWageRow& row);

// Appends the row into the table of its month and sets its id, in a write of its own or inside
// the caller's (which then names the table up front, as every write of several tables does).
void append_gross_wage_row(store::Database& payroll, GrossWageRow& row);
// Rewrites every field of the row with its id; ActionError when it is gone.
void update_gross_wage_row(store::Database& payroll, const GrossWageRow& row);
// The row with that Pocitadlo; ActionError when it is gone.
GrossWageRow read_gross_wage_row(store::Database& payroll, int month, qint64 id);
// Every row of the month in the order of appending; none when the table is missing.
QList<GrossWageRow> read_gross_wage_rows(store::Database& payroll, int month);

// Deletes the row; a compensation row (module 5) takes its register records of Nahrady with it,
// in the same write.
void delete_gross_wage_row(store::Database& payroll, int month, qint64 id);

// The month's rows summed by employee and column, in that order (what the pay list sums).
struct GrossWageSum {
    int employee = 0;
    int module = 0;
    int column = 0;
    double amount = 0;
    double days_worked = 0;
    double days_not_worked = 0;
    double hours_worked = 0;
    double hours_not_worked = 0;
    double hours_secondary = 0;
};
QList<GrossWageSum> gross_wage_sums(store::Database& payroll, int month);

// Sum of Kc_cel of the month per employee, and of one employee per column.
QHash<int, double> gross_totals_by_employee(store::Database& payroll, int month);
QHash<int, double> gross_totals_by_column(store::Database& payroll, int month, int employee);

} // namespace morvel::payroll
