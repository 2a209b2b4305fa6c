#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/outputs/tax_protocol.h"
#include "payroll/core/payroll_session.h"
#include "payroll/windows/outputs/hub_print_steps.h"
#include "payroll/windows/outputs/monthly_outputs_prints.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "platform/store/database.h"

namespace morvel::payroll {

namespace {

void print_tax_protocol(MonthlyOutputsWindow& hub) {
    const auto filter = checked_filter(hub);
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    const TaxProtocol protocol = build_tax_protocol(read_month_rows(payroll, *filter, hub.month()), s.year,
                                                    hub.taxProtocolForEveryone());
    preview_output(hub, tax_protocol_report(),
                   tax_protocol_sources(protocol, hub.month(), firm_of(s), filter->restriction, s.year),
                   QStringLiteral("TForm25"));
}

} // namespace

void register_wage_overviews() { register_hub_output(QStringLiteral("Button6"), print_tax_protocol); }

} // namespace morvel::payroll
