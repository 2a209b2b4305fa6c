#include "payroll/core/compensation/absence_funds.h"

namespace morvel::payroll {

namespace {

int day_fund(const WorkingCalendar& calendar, const QDate& day) {
    const QStringList& month = calendar.funds[day.month() - 1];
    const int i = day.day() - 1;
    if (i >= month.size()) return 0;
    try {
        return fund_minutes(month[i]);
    } catch (...) {
        return 0;
    }
}

} // namespace

CompensationPeriodRule compensation_period_rule(DateValue first_day) {
    const QDate d = first_day.date();
    if (d <= QDate(2013, 12, 31)) return {{"1-3", "4-21", "22 a více"}, true, 3, 21};
    if (d <= QDate(2019, 6, 30)) return {{"1-3", "4-14", "15 a více"}, true, 3, 14};
    return {{"---", "1-14", "15 a více"}, false, 0, 14};
}

AbsenceFunds count_absence_funds(DateValue from, DateValue to, int processed_year,
                                 const std::optional<WorkingCalendar>& previous,
                                 const std::optional<WorkingCalendar>& current) {
    AbsenceFunds f;
    const QDate first = from.date();
    const QDate last = to.date();
    if (!first.isValid() || !last.isValid() || first > last) return f;
    if (!previous && first.year() < processed_year)
        f.messages << QStringLiteral("Nenalezen kalendář RPD minulého roku.");
    if (!current) f.messages << QStringLiteral("Nenalezen kalendář RPD aktálního roku.");
    const CompensationPeriodRule rule = compensation_period_rule(from);
    int i = 0, j = 0;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        ++i;
        if (previous && day.year() == previous->year) {
            if (day_fund(*previous, day) > 0) ++j;
            continue;
        }
        const int fund = current ? day_fund(*current, day) : 0;
        if (fund > 0) ++j;
        if (day.year() != last.year() || day.month() != last.month()) continue;
        ++f.calendar_days;
        if (fund > 0) ++f.working_days;
        if (j <= rule.waiting_shifts)
            f.fund_a += fund;
        else if (i <= rule.employer_days)
            f.fund_b += fund;
        if (i > rule.employer_days) f.fund_c += fund;
    }
    return f;
}

} // namespace morvel::payroll
