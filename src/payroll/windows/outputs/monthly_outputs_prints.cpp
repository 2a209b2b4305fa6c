/*
 * Prints the pay list, pay slips, payment lists and cash breakdown of the hub's month and opens
 * the raw pay-list table for browsing. A print checks the clerk's fields and filter, opens the
 * payroll database, reads rows, computes a result and passes report and sources to preview_output.
 * register_monthly_prints ties these functions to the hub's button names and calls the
 * registration functions of the other outputs.
 */
#include "payroll/windows/outputs/monthly_outputs_prints.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/cash_breakdown.h"
#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/outputs/pay_list_print.h"
#include "payroll/core/outputs/pay_slip_report.h"
#include "payroll/core/outputs/payment_lists.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/netpay/pay_list_viewer.h"
#include "payroll/windows/outputs/hub_print_steps.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "payroll/windows/outputs/pension_fund_window.h"
#include "payroll/windows/payments/bank_order_setup_window.h"
#include "payroll/windows/payments/payment_orders_window.h"
#include "payroll/windows/submissions/insured_persons_window.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/print_preview_window.h"
#include "shared/widgets/task_windows.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace morvel::payroll {

namespace {

// The rows of months 1 to the chosen month; months without a pay list are named and the clerk
// decides whether to go on without them.
std::optional<PayListsOfYear> rows_of_year(MonthlyOutputsWindow& hub, store::Database& payroll, const OutputFilter& filter) {
    PayListsOfYear year = read_pay_lists(payroll, filter, hub.month());
    // The label is up from checked_filter and is taken down for the question. On yes it goes up
    // again for the computation; on no it stays down, so the caller may simply return.
    if (!year.missing.isEmpty()) {
        hub.showWait(false);
        if (!ask_yes_no(year.missing.join(QLatin1Char('\n')) + QStringLiteral("\nPokračovat?"),
                        QStringLiteral("Základní měsíční chody")))
            return std::nullopt;
        hub.showWait(true);
    }
    return year;
}

void print_pay_list(MonthlyOutputsWindow& hub) {
    const auto filter = checked_filter(hub);
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    auto year = rows_of_year(hub, payroll, *filter);
    if (!year) return;
    // Sorts in place, so sum_pay_list receives the rows already ordered.
    sort_pay_list_rows(year->rows, filter->alphabetical, RowOrder::MonthCounter);
    const PrintedPayList list = sum_pay_list(year->rows, hub.month(), hub.payListChoice());
    preview_output(hub, pay_list_report(), pay_list_sources(list, hub.month(), firm_of(s), filter->restriction, s.year),
                   QStringLiteral("TForm27"));
}

void print_pay_slips(MonthlyOutputsWindow& hub) {
    PaySlipOptions options;
    // Reads Edit51, Edit52 and Edit53: i = 2 gives 51 + 2 = 53. The first refused field ends the
    // print.
    for (int i = 0; i < 3; ++i) {
        const auto k = aspect_number(hub, QStringLiteral("Edit%1").arg(51 + i),
                                     QStringLiteral("Zadané volitelné hledisko pro tisk výplatních pásek musí být v "
                                                    "intervalu 1 až 10."));
        if (!k) return;
        options.aspects[i] = *k;
    }
    // Comes after the aspect fields because it raises the wait label; a refusal above would
    // otherwise leave the label up.
    const auto filter = checked_filter(hub);
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    auto year = rows_of_year(hub, payroll, *filter);
    if (!year) return;
    sort_pay_list_rows(year->rows, filter->alphabetical, RowOrder::ItemMonthCounter);
    options.month = hub.month();
    options.year = s.year;
    options.choice = hub.paySlipChoice();
    const ledger::FirmSetup firm = firm_of(s);
    options.firm_lines = {firm.adr1, firm.adr2, firm.adr3};
    // The clerk's filter reaches the slips through year->rows; the cards are read with a default
    // OutputFilter instead.
    const auto cards = facts_by_number(read_employee_facts(payroll, OutputFilter{}, options.month));
    const auto slips = build_pay_slips(year->rows, cards, read_overtime_hours(payroll, s.settings, options.month),
                                       s.settings, s.statutory, options);
    preview_output(hub, pay_slip_report(), pay_slip_sources(slips), QStringLiteral("TForm28"));
}

void print_payment_list(MonthlyOutputsWindow& hub, bool advances) {
    // checked_filter does not fit here, as it would ask for the month's tables even for advances;
    // filter, month check and wait label are therefore taken one by one.
    const std::optional<OutputFilter> filter = hub.filter();
    if (!filter) return;
    // The advances come from the fixed items and print before the month is computed.
    if (!advances && !hub.monthTablesFound()) return;
    hub.showWait(true);
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    const PaymentList list = advances ? advance_list(payroll, *filter, s.settings, hub.month(), s.year)
                                      : pay_off_list(payroll, *filter, hub.month(), s.year);
    preview_output(hub, payment_list_report(list.title), payment_list_sources(list, firm_of(s), filter->restriction, s.year),
                   QStringLiteral("TForm29"));
}

void print_cash_breakdown(MonthlyOutputsWindow& hub) {
    // Checked before the filter so that a refused number returns with the wait label still down.
    const auto aspect = aspect_number(hub, QStringLiteral("Edit32"),
                                      QStringLiteral("Pokud zadáváte volitelné hledisko, pak musí být v intervalu \"1\" "
                                                     "až \"10\"."));
    if (!aspect) return;
    const auto filter = checked_filter(hub);
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    // The 14 is bound to the placeholder, so only rows with Modul 14 are broken down into cash.
    const auto pays = read_month_rows(payroll, *filter, hub.month(), QStringLiteral(" AND Modul = ?"), {14});
    // Aspects count from 1 and the names from 0: aspect 3 takes the name at index 2. A blank field
    // came back as 0 and must not index the list, so it gets an empty name.
    const QString name = *aspect > 0 ? s.settings.optional_aspect_names[*aspect - 1] : QString();
    const CashBreakdown breakdown = break_down_cash(pays, hub.cashRules(), *aspect, name);
    preview_output(hub, cash_breakdown_report(),
                   cash_breakdown_sources(breakdown, hub.month(), firm_of(s), filter->restriction, s.year),
                   QStringLiteral("TForm30"));
}

void browse_pay_list(MonthlyOutputsWindow& hub) {
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    const QString table = pay_list_name(hub.month());
    // The table is looked for first, since showTable runs its SELECT without catching a failure.
    if (!payroll.tableExists(table)) {
        payroll_messages().inform(QStringLiteral("Soubor \"%1.DB\" v adresáři \"%2\" nebyl nalezen.")
                                      .arg(table.toUpper(), s.payroll_folder.toUpper()));
        hub.focusMonth();
        return;
    }
    auto& viewer = hub.windows().get<PayListViewer>();
    viewer.showTable(payroll, table, s.firm_label);
    // showTable has copied the rows into the grid by now, so browsing does not read the table
    // again.
    viewer.exec();
}

} // namespace

void register_monthly_prints() {
    register_hub_output(QStringLiteral("Button7"), print_pay_list);
    register_hub_output(QStringLiteral("Button8"), print_pay_slips);
    // One function serves both buttons; the lambda fixes the flag, so that what is registered
    // takes the hub alone.
    register_hub_output(QStringLiteral("Button9"), [](MonthlyOutputsWindow& hub) { print_payment_list(hub, true); });
    register_hub_output(QStringLiteral("Button10"), [](MonthlyOutputsWindow& hub) { print_payment_list(hub, false); });
    register_hub_output(QStringLiteral("Button11"), print_cash_breakdown);
    register_hub_output(QStringLiteral("Button17"), browse_pay_list);
    register_monthly_reviews();
    register_remittances();
    register_wage_overviews();
    register_payment_orders();
    register_bank_order_setup();
    register_insured_persons();
    register_pension_fund_output();
}

} // namespace morvel::payroll
