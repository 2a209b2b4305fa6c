/*
 * Runs the monthly hub as a modal dialog between loading its options and saving them. The prints
 * are registered before the hub opens, and the hub is prepared with the session and options before
 * exec, which returns once it is closed.
 */
#include "payroll/windows/outputs/monthly_outputs_opener.h"

#include "payroll/core/control/auxiliary_options_record.h"
#include "payroll/core/payroll_session.h"
#include "payroll/windows/outputs/monthly_outputs_prints.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "shared/widgets/task_windows.h"

namespace morvel::payroll {

void open_monthly_outputs(TaskWindows& windows, PayrollSession& session, std::function<void()> open_picker) {
    // A function-local static is initialised once, so later openings do not register the prints
    // again.
    static const bool registered = (register_monthly_prints(), true);
    Q_UNUSED(registered);
    const QString path = auxiliary_options_path(session.payroll_folder);
    // Stays unchanged as the yardstick for the comparison after exec.
    const AuxiliaryOptionsRecord options = AuxiliaryOptionsRecord::load_or_defaults(path);
    auto& hub = windows.get<MonthlyOutputsWindow>();
    hub.openPicker = std::move(open_picker);
    hub.prepare(session, windows, options);
    hub.exec();
    // Options left as they came are not written: the hub only looked at writes no file.
    const AuxiliaryOptionsRecord kept = hub.keptOptions(options);
    if (kept.to_bytes() != options.to_bytes()) kept.save(path);
}

} // namespace morvel::payroll
