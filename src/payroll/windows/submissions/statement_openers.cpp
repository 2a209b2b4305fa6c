#include "payroll/windows/submissions/statement_openers.h"

#include "payroll/core/menu/payroll_menu.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/submissions/insurance_statement_2023_window.h"
#include "payroll/windows/submissions/insurance_statement_2025_window.h"
#include "payroll/windows/submissions/insurer_notice_window.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/task_windows.h"

namespace morvel::payroll {

void open_insurance_statement(TaskWindows& windows, const PayrollSession& session) {
    const QString form = insurance_statement_form(session.year);
    if (form == QLatin1String("TForm199")) {
        windows.get<InsuranceStatement2025Window>().open(session);
        return;
    }
    if (form == QLatin1String("TForm148")) {
        windows.get<InsuranceStatement2023Window>().open(session);
        return;
    }
    payroll_messages().inform(not_available_text());
}

void open_insurer_notice(TaskWindows& windows, const PayrollSession& session) {
    windows.get<InsurerNoticeWindow>().open(session);
}

} // namespace morvel::payroll
