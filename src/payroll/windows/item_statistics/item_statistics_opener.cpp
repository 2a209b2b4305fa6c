/*
 * Opens the item statistics window modally, with its reports registered beforehand.
 */
#include "payroll/windows/item_statistics/item_statistics_opener.h"

#include "payroll/windows/item_statistics/item_statistics_reports.h"
#include "payroll/windows/item_statistics/item_statistics_window.h"
#include "shared/widgets/task_windows.h"

namespace morvel::payroll {

void open_item_statistics(TaskWindows& windows, PayrollSession& session, std::function<void()> open_picker) {
    // The static initializer runs on the first call only, so opening the window again does not
    // register the reports twice.
    static const bool registered = (register_item_statistics_reports(), true);
    Q_UNUSED(registered);
    auto& window = windows.get<ItemStatisticsWindow>();
    window.openPicker = std::move(open_picker);
    window.prepare(session, windows);
    window.exec();
}

} // namespace morvel::payroll
