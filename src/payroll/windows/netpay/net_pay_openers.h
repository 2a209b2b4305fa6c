#pragma once

namespace morvel {
class TaskWindows;
}

namespace morvel::payroll {

struct PayrollSession;

// "Výpočet výplat": needs the month's gross wages; a month computed before is computed again only
// when the clerk says so. The earlier pay list stays until the new one is whole. In the calendar
// year being processed, the clerk is first reminded of a holiday recomputation not yet done.
void open_net_pay(TaskWindows& windows, PayrollSession& session, int calendar_year);
// "Prohlížení mezd".
void open_wage_browser(TaskWindows& windows, PayrollSession& session);

} // namespace morvel::payroll
