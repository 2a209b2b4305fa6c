#include "payroll/windows/netpay/net_pay_openers.h"

#include "payroll/core/control/statutory_value_rules.h"
#include "payroll/core/employees/holiday_recomputation.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/month_closings_window.h"
#include "payroll/windows/netpay/net_pay_window.h"
#include "payroll/windows/netpay/wage_browser_window.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/task_windows.h"

namespace morvel::payroll {

bool open_net_pay(TaskWindows& windows, PayrollSession& session, int calendar_year) {
    if (holiday_recomputation_offered(session.payroll_folder, session.year, calendar_year) &&
        !ask_yes_no(QStringLiteral("U pracovníků jste neprovedli jednorázový přepočet nároku na dovolenou (tlačítko u "
                                   "seznamu pracovníků).\nOpravdu chcete pokračovat?"),
                    QString()))
        return true;
    const int month = session.selected_month;
    if (!month_work_allowed(MonthWork::NetPay, month, session)) return false;
    // The file may have been edited by hand since the firm was opened.
    session.statutory = read_statutory_parameters(session.payroll_folder, session.year, session.settings.employer_social_rate);
    if (const auto refused = statutory_refusal_message(session.statutory, session.settings, session.year)) {
        payroll_messages().inform(*refused);
        return true;
    }
    store::Database payroll(session.payroll_folder);
    if (!payroll.tableExists(QStringLiteral("Hrube%1").arg(month, 2, 10, QLatin1Char('0')))) {
        payroll_messages().inform(QStringLiteral("V měsíci %1 nejsou pořízeny hrubé mzdy.").arg(month));
        return true;
    }
    if (payroll.tableExists(pay_list_name(month)) &&
        !ask_yes_no(QStringLiteral("V měsíci %1 byly výplaty již zpracovány.\r\nZrušit původní výplaty a provést nový "
                                   "výpočet?")
                        .arg(month),
                    QStringLiteral("Opakovaný výpočet výplat")))
        return true;
    session.processed_month = month;
    session.lookups.readInsurers(payroll);
    auto& window = windows.get<NetPayWindow>();
    window.prepare(session);
    window.exec();
    return true;
}

void open_wage_browser(TaskWindows& windows, PayrollSession& session) {
    auto& window = windows.get<WageBrowserWindow>();
    window.showAll(session);
    window.exec();
}

} // namespace morvel::payroll
