#pragma once
#include <functional>

namespace morvel {
class TaskWindows;
}

namespace morvel::payroll {

struct PayrollSession;

// "Základní měsíční chody": the hub takes the page options kept in rid_pom.idx and, once closed,
// gives them back to be written there.
void open_monthly_outputs(TaskWindows& windows, PayrollSession& session, std::function<void()> open_picker);

} // namespace morvel::payroll
