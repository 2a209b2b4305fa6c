#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/outputs/gross_wage_overview.h"
#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/outputs/tax_protocol.h"
#include "payroll/core/outputs/time_worked.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/outputs/hub_print_steps.h"
#include "payroll/windows/outputs/monthly_outputs_prints.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "platform/store/database.h"
#include "shared/widgets/grid_helpers/template_print.h"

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

void print_gross_overview(MonthlyOutputsWindow& hub, bool detailed) {
    const auto filter = checked_filter(hub);
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    GrossOverviewOptions options;
    options.detailed = detailed;
    options.header_on_each_page = hub.optionChecked("CheckBox1");
    options.header_after_employee = hub.optionChecked("CheckBox2");
    const auto rows = gross_overview_rows(payroll, *filter, hub.month());
    const auto lookups = read_gross_overview_lookups(payroll, hub.month(), s.statutory, s.lookups.columnNames());
    preview_output(hub, gross_overview_report(detailed),
                   gross_overview_sources(rows, lookups, read_gross_control_totals(payroll, hub.month()), options, hub.month(),
                                          firm_of(s), filter->restriction, s.year),
                   detailed ? QStringLiteral("TForm24") : QStringLiteral("TForm23"));
}

void print_time_worked(MonthlyOutputsWindow& hub, bool calendar) {
    TimeWorkedChoice choice;
    choice.in_month = hub.optionChecked("CheckBox4");
    choice.other_date = hub.optionChecked("CheckBox5");
    choice.no_date = hub.optionChecked("CheckBox6");
    if (!choice.any()) {
        payroll_messages().inform(QStringLiteral("Nezadali jste žádnou volbu - není co zpracovat."));
        return;
    }
    const auto filter = hub.filter();
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    const QStringList missing = missing_month_tables(payroll, hub.month());
    if (!missing.isEmpty() && missing.first().contains(QStringLiteral("HRUBE"))) {
        payroll_messages().inform(month_check_message({missing.first()}));
        hub.focusMonth();
        return;
    }
    hub.showWait(true);
    const auto employees = time_worked(payroll, *filter, hub.month(), s.year, choice);
    preview_output(hub, calendar ? time_worked_calendar_report() : time_worked_line_report(),
                   time_worked_sources(employees, calendar, hub.month(), firm_of(s), filter->restriction, s.year),
                   calendar ? QStringLiteral("TForm33") : QStringLiteral("TForm71"));
}

// "Nová sestava": the breakdown through its template, by employee number.
void print_gross_breakdown(MonthlyOutputsWindow& hub) {
    const auto filter = checked_filter(hub);
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    report::DataSources sources;
    sources.add(QStringLiteral("Hrube"),
                gross_breakdown_dataset(gross_overview_rows(payroll, *filter, hub.month()), s.lookups.columnNames()));
    sources.set(QStringLiteral("roro"), s.year)
        .set(QStringLiteral("firma"), s.firm_name)
        .set(QStringLiteral("filtr"), filter->restriction)
        .set(QStringLiteral("omezeni_slovy"), filter->restriction)
        .set(QStringLiteral("mesic"), hub.month());  // "mes" would be read as the rows' own month
    hub.showWait(false);
    show_template_print(&hub, QStringLiteral("mz_rozpis_hrubych_mezd.fr3"), sources, QStringLiteral("TForm22"));
}

} // namespace

void register_wage_overviews() {
    register_hub_output(QStringLiteral("Button6"), print_tax_protocol);
    register_hub_output(QStringLiteral("Button4"), [](MonthlyOutputsWindow& hub) { print_gross_overview(hub, false); });
    register_hub_output(QStringLiteral("Button5"), [](MonthlyOutputsWindow& hub) { print_gross_overview(hub, true); });
    register_hub_output(QStringLiteral("btNovaSestava"), print_gross_breakdown);
    register_hub_output(QStringLiteral("Button12"), [](MonthlyOutputsWindow& hub) { print_time_worked(hub, true); });
    register_hub_output(QStringLiteral("Button18"), [](MonthlyOutputsWindow& hub) { print_time_worked(hub, false); });
}

} // namespace morvel::payroll
