#pragma once
#include <functional>

namespace morvel {
class TaskWindows;
}

namespace morvel::payroll {

struct PayrollSession;

// "Položková statistika" from the main window: the window with its reports, shown modally.
void open_item_statistics(TaskWindows& windows, PayrollSession& session, std::function<void()> open_picker);

} // namespace morvel::payroll
