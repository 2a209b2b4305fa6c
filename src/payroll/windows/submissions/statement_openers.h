#pragma once

namespace morvel {
class TaskWindows;
}

namespace morvel::payroll {

struct PayrollSession;

// "Přehled o výši pojistného": the statement window of the payroll year's generation.
void open_insurance_statement(TaskWindows& windows, const PayrollSession& session);
// "Hromadné oznámení zdrav. poj."
void open_insurer_notice(TaskWindows& windows, const PayrollSession& session);

} // namespace morvel::payroll
