/*
 * Chooses the window class for a payroll session and opens it with that session. The insurance
 * statement goes by the form name that insurance_statement_form gives for the session's year,
 * while the insurer notice has a single window.
 */
#include "payroll/windows/submissions/statement_openers.h"

#include "payroll/core/menu/payroll_menu.h"
#include "payroll/core/payroll_session.h"
#include "payroll/windows/submissions/insurance_statement_2010_window.h"
#include "payroll/windows/submissions/insurance_statement_2023_window.h"
#include "payroll/windows/submissions/insurance_statement_2025_window.h"
#include "payroll/windows/submissions/insurer_notice_window.h"
#include "payroll/windows/submissions/statement_before_2010_window.h"
#include "shared/widgets/task_windows.h"

namespace morvel::payroll {

void open_insurance_statement(TaskWindows& windows, const PayrollSession& session) {
    const QString form = insurance_statement_form(session.year);
    // The names are compared as exact strings, so they must stay in step with what
    // insurance_statement_form returns. A name that no branch matches is not refused but opens
    // StatementBefore2010Window.
    if (form == QLatin1String("TForm199"))
        windows.get<InsuranceStatement2025Window>().open(session);
    else if (form == QLatin1String("TForm148"))
        windows.get<InsuranceStatement2023Window>().open(session);
    else if (form == QLatin1String("TFPrehPoj2015"))
        windows.get<InsuranceStatement2015Window>().open(session);
    else if (form == QLatin1String("TFPrehPoj"))
        windows.get<InsuranceStatement2010Window>().open(session);
    else
        windows.get<StatementBefore2010Window>().open(session);
}

void open_insurer_notice(TaskWindows& windows, const PayrollSession& session) {
    windows.get<InsurerNoticeWindow>().open(session);
}

} // namespace morvel::payroll
