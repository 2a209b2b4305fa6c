/*
 * Computes one month's net pay and decides what becomes of the result. The settings and month
 * inputs are read first; then, inside a transaction, each card that belongs to the month goes
 * through the employee chain, which writes its rows to a work table. RunState carries over between
 * employees the errors, the negative pays and the bases that pass A leaves for pass B. Once the
 * transaction ends, the error list alone settles whether a completed run's work table becomes the
 * pay list, becomes the table of negative pays, or is not put in place.
 */
#include "payroll/core/netpay/net_pay_run.h"

#include "ledger/core/work_table.h"
#include "payroll/core/netpay/chain_context.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"

#include <QDate>
#include <algorithm>

namespace morvel::payroll {

namespace {

// Gross rows alone are enough, so someone paid in a month outside the employment still gets a net
// pay.
bool belongs_to_month(const EmployeeStep& s) { return s.employedInMonth() || !s.grossRows().empty(); }

// Keeps pointers into the request, which must therefore outlive the returned settings.
RunSettings run_settings(store::Database& payroll, const NetPayRequest& r) {
    RunSettings run;
    run.year = r.year;
    run.month = r.month;
    run.settings = &r.settings;
    run.statutory = &r.statutory;
    run.rules = computation_rules(r.year, r.settings, r.statutory);
    PayrollLookups lookups;
    lookups.readColumnNames(payroll);
    lookups.readInsurers(payroll);
    run.column_names = lookups.columnNames();
    run.insurer_names = lookups.insurers();
    run.working_days = weekdays_between(r.year, r.month, 1, QDate(r.year, r.month, 1).daysInMonth());
    run.negative_pays_allowed = negative_pays_allowed(payroll);
    run.grant_credits = r.grant_credits;
    return run;
}

// Pass A takes the employees whose tax another pays, pass B the others with their payers.
bool run_passes(const RunSettings& run, const MonthInputs& inputs, PayListWriter& writer, RunState& state,
                const ledger::RunProgress& progress, int& employees) {
    // Each card is visited once in each pass and counts even when it is skipped, so 50 cards make
    // 100 steps.
    const qint64 total = static_cast<qint64>(inputs.cards.size()) * 2;
    qint64 done = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        for (const EmployeeCard& card : inputs.cards) {
            if (!ledger::go_on(progress, done++, total)) return false;
            // True when pass and card do not match, so each card runs in exactly one pass. Pass 1
            // must end first, because a payer collects its dependants' bases in pass 2.
            if ((pass == 1) != (card.tax_payer != 0)) continue;
            EmployeeStep step{run, inputs, writer, state, card, pass, {}, {}};
            if (!belongs_to_month(step)) continue;
            writer.beginEmployee(card);
            run_employee_chain(step);
            ++employees;
        }
    }
    // The answer to this last report counts too: a refusal here interrupts a run whose employees
    // are all computed.
    return ledger::go_on(progress, total, total);
}

// An entry stays untaken when its payer has no card, has no rows in the month, or is itself taxed
// by another and so runs in pass A.
void report_unpaid_joint_taxes(RunState& state) {
    for (const PassAEntry& e : state.pass_a)
        if (!e.taken)
            state.errors << QStringLiteral("Chybná kombinace pro zdanění:")
                         << QStringLiteral("     %1 - %2").arg(zero_padded(e.employee, 6), zero_padded(e.payer, 6));
}

// Expects at least one employee. Numbers 7 and 12 give "NOT IN (?,?)", which leaves only the rows
// of those two.
void keep_negative_pays(store::Database& payroll, const QString& table, const std::vector<int>& employees) {
    QStringList marks;
    QVariantList numbers;
    for (int e : employees) {
        marks << QStringLiteral("?");
        numbers << e;
    }
    payroll.exec(QStringLiteral("DELETE FROM \"%1\" WHERE Cislo_pracovnika NOT IN (%2)").arg(table, marks.join(',')),
                 numbers);
}

} // namespace

// pay_list_statement builds the same name by itself from the stem and the month, so both must
// change together.
QString pay_list_name(int month) { return QStringLiteral("Listin%1").arg(month, 2, 10, QLatin1Char('0')); }

bool negative_pays_allowed(store::Database& payroll) {
    if (!payroll.tableExists(QStringLiteral("Ridici"))) return false;
    return payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM Ridici WHERE Modul = 14 AND text LIKE '%---%'")).toInt() > 0;
}

NetPayResult compute_net_pay(store::Database& payroll, const NetPayRequest& request) {
    const RunSettings run = run_settings(payroll, request);
    payroll.dropTable(negative_pays_table);
    const MonthInputs inputs = read_month_inputs(payroll, request.year, request.month);

    NetPayResult result;
    RunState state;
    ledger::WorkTable work(payroll, month_table_layout(QStringLiteral("Listin"), request.month), QStringLiteral("LS"));
    bool completed = false;
    payroll.transaction(
        [&] {
            // A transaction taken again starts the run afresh.
            state = {};
            result.employees = 0;
            // Built anew for each attempt, so its totals start from zero; it appends to the errors
            // of the state reset above.
            PayListWriter writer(payroll, work.name(), request.month, state.errors);
            completed = run_passes(run, inputs, writer, state, request.progress, result.employees);
            result.totals = writer.totals();
        },
        {work.name()});
    const QString pay_list = pay_list_name(request.month);
    if (!completed) {
        payroll.dropTable(pay_list);
        result.outcome = NetPayResult::Outcome::Interrupted;
        return result;
    }
    report_unpaid_joint_taxes(state);
    result.errors = state.errors;
    result.warnings = state.warnings;
    // The rate is a percentage: bases of 100000 at 25 give 25000.
    result.employer_social = result.totals.social_bases * request.statutory.employer_social_rate / 100;
    result.employer_health = state.health_employer.value();
    if (state.errors.isEmpty()) {
        payroll.renameTable(work.name(), pay_list);
        return result;
    }
    payroll.dropTable(pay_list);
    // write_payout adds one error and one number for each negative pay, so equal counts mean there
    // is no other error. Three negative pays give 3 and 3; one unpaid joint tax on top adds two
    // lines and makes it 5 and 3.
    const bool only_negative_pays = state.errors.size() == static_cast<int>(state.negative_pays.size());
    if (!only_negative_pays) {
        result.outcome = NetPayResult::Outcome::Errors;
        return result;
    }
    keep_negative_pays(payroll, work.name(), state.negative_pays);
    payroll.renameTable(work.name(), negative_pays_table);
    result.outcome = NetPayResult::Outcome::NegativePays;
    return result;
}

} // namespace morvel::payroll
