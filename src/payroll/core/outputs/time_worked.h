#pragma once
#include "payroll/core/outputs/output_filter.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <array>
#include <vector>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// Which entries make an employee print: dated in the month, dated in another month, undated.
struct TimeWorkedChoice {
    bool in_month = true;
    bool other_date = false;
    bool no_date = false;
    bool any() const { return in_month || other_date || no_date; }
};

struct DaysAndHours {
    double days = 0;
    double hours = 0;
};

// One employee's days and hours worked by day of the month, and the recapitulation.
struct TimeWorkedEmployee {
    int employee = 0;
    QString surname;
    QString first_name;
    std::array<DaysAndHours, 31> by_day{};
    DaysAndHours in_month{}, other_date{}, no_date{};
    DaysAndHours working_days{}, weekend{};  // of the entries in the month
};

// The month's gross-wage entries of modules 1 and 3 of the employees the filter passes, summed per
// employee; those the choice does not ask for are left out. An entry whose day does not exist in
// the month counts under another date.
std::vector<TimeWorkedEmployee> time_worked(store::Database& payroll, const OutputFilter& filter, int month, int year,
                                            const TimeWorkedChoice& choice);

// The month's days in a grid of six weeks from Monday; 0 where no day stands.
std::array<int, 42> month_grid(int month, int year);

// A value of the calendar: blank for 0, else two decimals in six characters with a whole number's
// ",00" blanked, then two blanks.
QString calendar_value(double x);

// The calendar print (A4) and the one-line print (360 x 297 mm), both titled "odpracovaná doba".
report::Report time_worked_calendar_report();
report::Report time_worked_line_report();
report::DataSources time_worked_sources(const std::vector<TimeWorkedEmployee>& employees, bool calendar, int month,
                                        const ledger::FirmSetup& firm, const QString& restriction, int year);

} // namespace morvel::payroll
