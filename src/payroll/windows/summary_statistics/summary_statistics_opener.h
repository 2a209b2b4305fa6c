#pragma once
#include <functional>

namespace morvel {
class TaskWindows;
}

namespace morvel::payroll {

struct PayrollSession;

// "Sumární statistika" from the main window, shown modally.
void open_summary_statistics(TaskWindows& windows, const PayrollSession& session, std::function<void()> open_picker);

} // namespace morvel::payroll
