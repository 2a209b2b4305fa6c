#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// Answers about one employee from the payroll folder's tables.

// The weekly working time `tpd` of the card; 0 without a card.
double weekly_working_time(store::Database& payroll, int employee);

// Calendar days of sickness compensation recorded in Nahrady; 0 without a row.
int compensated_sickness_days(store::Database& payroll, int employee);

// Calendar days of sickness by the older method: every sickness-benefit row (module 4) of the
// gross wages Hrube01 ... Hrube12 carries its period in its text (start day and month at
// characters 6-9, end day and month at 10-13); the days of the period that fall in the row's
// month are counted. The period ends in `year` and starts in it, or in the year before when the
// start month is the later one. A row whose dates do not exist, whose end lies before its start
// or whose period is longer than a year counts 0.
int sickness_days_by_periods(store::Database& payroll, int employee, int year);
// The same for one row: its text and its month.
int sickness_days_of_row(const QString& text, int row_month, int year);

// The holiday average of the card for the quarter of `month`: kind 1 daily, 2 hourly
// (PdovD4min ... PdovH3akt); 0 without a card, -1 for a kind or month that names no field.
double holiday_average(store::Database& payroll, int employee, int kind, int month);
// The card's field of that average ("PdovD1akt"); empty for a kind or month that names no field.
QString holiday_average_field(int kind, int month);

// Attribute values of employees (table karty: cislo, id, hodnota).
// The trimmed value; empty without a row.
QString employee_attribute(store::Database& payroll, int employee, const QString& id);
// Stores the value; an empty value deletes the row.
void set_employee_attribute(store::Database& payroll, int employee, const QString& id, const QString& value);

// The official code of the insurer of that number, trimmed; empty without a row.
QString insurer_code(store::Database& payroll, int insurer);

} // namespace morvel::payroll
