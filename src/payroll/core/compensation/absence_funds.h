#pragma once
#include "payroll/core/calendar/working_calendar.h"
#include "platform/date_value.h"

#include <QStringList>
#include <optional>

namespace morvel::payroll {

// How the days of an absence split by the law of its first day: waiting shifts (fund A), the
// days the employer pays (fund B) and the later days (fund C).
struct CompensationPeriodRule {
    QStringList headings; // of funds A, B, C
    bool waiting_shown;   // fund A, hourly A and amount A are shown
    int waiting_shifts;   // W
    int employer_days;    // E
};
CompensationPeriodRule compensation_period_rule(DateValue first_day);

// The working-time funds of an absence in its counted month (the month of its last day).
struct AbsenceFunds {
    int fund_a = 0, fund_b = 0, fund_c = 0; // minutes
    int calendar_days = 0;
    int working_days = 0;
    QStringList messages; // missing calendars; the counting goes on without them
};

// Walks the absence from its first to its last day over the previous year's calendar (days of
// its year only count as working days) and the processed year's calendar. A missing calendar
// contributes no working days.
AbsenceFunds count_absence_funds(DateValue from, DateValue to, int processed_year,
                                 const std::optional<WorkingCalendar>& previous,
                                 const std::optional<WorkingCalendar>& current);

} // namespace morvel::payroll
