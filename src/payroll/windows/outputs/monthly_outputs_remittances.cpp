/*
 * Shows the month's remittances of tax and insurance for the hub. The month's pay-list table must
 * exist; after that the session's year chooses between the summary window and the template, for
 * which the amounts are first computed from the payroll data and the rates.
 */
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/remittances.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/outputs/monthly_outputs_prints.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "payroll/windows/outputs/remittances_summary_window.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/widgets/grid_helpers/template_print.h"

namespace morvel::payroll {

namespace {

// From 2025 the remittances come from the editable template; earlier years keep the summary window.
constexpr int first_template_year = 2025;

void print_remittances(MonthlyOutputsWindow& hub) {
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    if (!payroll.tableExists(pay_list_name(hub.month()))) {
        payroll_messages().inform(QStringLiteral("Čisté mzdy za %1 nenalezeny.").arg(month_name(hub.month(), s.year)));
        hub.focusMonth();
        return;
    }
    // 2024 opens the window and returns here; 2025 goes on to the template.
    if (s.year < first_template_year) {
        RemittancesSummaryWindow window(&hub);
        window.open(s, hub.month());
        return;
    }
    hub.showWait(true);
    // Each pair gives the employee's rate first and the employer's second; the employer's social
    // rate comes from the statutory values, the other three from the settings.
    const MonthRemittances r =
        month_remittances(payroll, hub.month(), {s.settings.employee_social_rate, s.statutory.employer_social_rate},
                          {s.settings.employee_health_rate, s.settings.employer_health_rate});
    // show_template_print is called directly, without preview_output, so the label is taken down
    // here.
    hub.showWait(false);
    show_template_print(&hub, QStringLiteral("mz_odvody.fr3"), remittances_sources(r, hub.month(), s.year, s.firm),
                        QStringLiteral("TForm172"));
}

} // namespace

void register_remittances() { register_hub_output(QStringLiteral("BitBtn1"), print_remittances); }

} // namespace morvel::payroll
