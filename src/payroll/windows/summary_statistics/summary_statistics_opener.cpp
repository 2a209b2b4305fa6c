/*
 * Hands the picker callback and the session to the summary statistics window before running it
 * modally, so both are in place when the user first acts.
 */
#include "payroll/windows/summary_statistics/summary_statistics_opener.h"

#include "payroll/windows/summary_statistics/summary_statistics_window.h"
#include "shared/widgets/task_windows.h"

namespace morvel::payroll {

void open_summary_statistics(TaskWindows& windows, const PayrollSession& session, std::function<void()> open_picker) {
    auto& window = windows.get<SummaryStatisticsWindow>();
    window.openPicker = std::move(open_picker);
    window.prepare(session);
    window.exec();
}

} // namespace morvel::payroll
