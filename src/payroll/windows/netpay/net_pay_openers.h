#pragma once

namespace morvel {
class TaskWindows;
}

namespace morvel::payroll {

struct PayrollSession;

// "Výpočet výplat": needs the month's gross wages; a month computed before is computed again only
// when the clerk says so. The earlier pay list stays until the new one is whole. In the calendar
// year being processed, the clerk is first reminded of a holiday recomputation not yet done. A
// closed month is guarded as the gross-wage entry guards it; false when the guard refused it.
// The statutory values are read from the file again, and a value no computation may use is
// refused naming it before anything is asked.
bool open_net_pay(TaskWindows& windows, PayrollSession& session, int calendar_year);
// "Prohlížení mezd".
void open_wage_browser(TaskWindows& windows, PayrollSession& session);

} // namespace morvel::payroll
