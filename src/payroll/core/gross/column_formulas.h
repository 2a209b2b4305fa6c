#pragma once
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The amount of a gross-wage entry by the column's formula `var_vyp` over its four values (a
// hidden or blank value counts 0), rounded to hallers with halves to the even neighbour. An
// unknown formula gives 0, and so does formula 11 while its divisor, the second value, is 0.
double column_amount(int formula, const std::array<double, 4>& values);

// Numbers proposed into a field: the shortest decimal form with "," ("1363,64", "120").
QString proposal_text(double value);

// The basic salary rates of a card, S = Staly_plat + Os_oh_1..Os_oh_5 whole crowns.
// Daily: S over the weekdays (Monday to Friday, holidays included) of the month.
double daily_rate_from_salary(int salary, int month, int year);
// Hourly by the weekly hours: the daily rate / tpd × 5; nothing while tpd is 0.
std::optional<double> hourly_rate_from_salary(int salary, double weekly_hours, int month, int year);
// Hourly by a month of 174 hours.
double hourly_rate_from_salary_174(int salary);

// What the proposal of a value may draw on.
struct PrefillSources {
    std::optional<QString> days;  // the days typed; nothing when the field is not shown
    std::optional<QString> hours; // the hours typed; nothing when the field is not shown
    double overtime_rate = 0;     // Sazba_OT of the card
    double month_total = 0;       // the employee's Kc_cel of the month so far
    int salary = 0;               // S
    double weekly_hours = 0;      // tpd of the card
    int month = 1;
    int year = 2000;
    std::function<double(int kind)> holiday_average; // kind 1 daily, 2 hourly
};

// The text proposed for a value by its prefill code and constant; empty for nothing to propose.
QString prefill_proposal(int code, double constant, const PrefillSources& sources);

// The salary S of the card with that number (0 without a card).
int basic_salary_of(store::Database& payroll, int employee);

// The look-up of an external input typed into a value of prefill code 8.
struct ExternalInputFound {
    QString text;  // the entry's text: typed code + ": " + the input's text
    QString value; // the rate in general decimal form
};
struct ExternalInputAnswer {
    std::optional<ExternalInputFound> found;
    QString message; // why nothing was found; empty when found or the field was blank
};
ExternalInputAnswer find_external_input(store::Database& payroll, const QString& typed);

// Reads a typed Czech decimal ("1 234,5"); nothing for blank or bad text.
std::optional<double> typed_number(const QString& text);

} // namespace morvel::payroll
