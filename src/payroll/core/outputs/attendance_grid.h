#pragma once
#include "payroll/core/outputs/employee_facts.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QStringList>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// Two-letter weekday of a date: "PO" .. "NE".
QString weekday_abbreviation(int day, int month, int year);
// The employment (ISO dates; blank = open) lasts into some day of the month.
bool employed_in_month(const EmployeeFacts& card, int month, int year);

// The grid's day lines of a month: days 1-10, 11-20 and 21 to the end, each with its weekdays.
struct AttendanceDays {
    QStringList numbers;   // "01   02 ...", "11 ...", "21 ..."
    QStringList weekdays;  // the weekday under each number
};
AttendanceDays attendance_days(int month, int year);

// "rastr pro docházku": a block for each employee whose employment lasts into the month, with the
// days to fill in by hand.
report::Report attendance_grid_report();
report::DataSources attendance_grid_sources(const std::vector<EmployeeFacts>& cards, int month,
                                            const ledger::FirmSetup& firm, const QString& restriction, int year);

} // namespace morvel::payroll
