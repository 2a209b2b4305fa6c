#pragma once
#include "payroll/core/netpay/computation_rules.h"
#include "payroll/core/netpay/month_inputs.h"
#include "payroll/core/netpay/pay_list_writer.h"
#include "shared/core/amounts.h"

#include <QMap>
#include <functional>
#include <vector>

namespace morvel::payroll {

struct PayrollSettingsRecord;
struct StatutoryParameters;

// What stays the same for every employee of a run.
struct RunSettings {
    int year = 0;
    int month = 0;
    const PayrollSettingsRecord* settings = nullptr;
    const StatutoryParameters* statutory = nullptr;
    ComputationRules rules;
    QMap<int, QString> column_names;
    QMap<int, QString> insurer_names;
    int working_days = 0;  // Monday to Friday of the month, holidays included
    bool negative_pays_allowed = false;
    // Asked for an employee employed for a part of the month who has credits on the card.
    std::function<bool(const QString& question)> grant_credits;

    QString columnName(int column) const;
};

// An employee whose tax another one pays, waiting in pass A for the payer.
struct PassAEntry {
    int employee = 0;
    int payer = 0;
    double base = 0;
    double income = 0;
    bool taken = false;
};

// What the run gathers over all employees.
struct RunState {
    QStringList errors;
    QStringList warnings;  // told after the run; they stop nothing
    std::vector<PassAEntry> pass_a;
    std::vector<int> negative_pays;
    AmountSum health_employer;
};

// The working values of one employee, in the order the steps set them; money that is summed is
// summed exactly.
struct WorkingValues {
    AmountSum gross_total, social_gross, health_gross, tax_gross;
    AmountSum other_benefits, social_benefits, in_kind;
    AmountSum taxable_compensation;  // of sickness and quarantine: taxed, not insured
    double days_worked = 0, days_not_worked = 0, hours_worked = 0, hours_not_worked = 0, hours_secondary = 0;
    double social_amount = 0, health_amount = 0, tax_amount = 0;
    AmountSum deductions;
    double saving = 0;
    double net_pay = 0;
};

// One employee's chain: the card, its inputs, the writer and the run's state.
struct EmployeeStep {
    const RunSettings& run;
    const MonthInputs& inputs;
    PayListWriter& writer;
    RunState& state;
    const EmployeeCard& card;
    int pass = 2;
    WorkingValues v;
    BlockedValues blocked;

    const std::vector<GrossWageRow>& grossRows() const;
    const std::vector<FixedItem>& fixedItems() const;
    // The employment overlaps the month by a day / covers all of it.
    bool employedInMonth() const;
    bool employedAllMonth() const;
};

void write_income_steps(EmployeeStep& s);      // modules 1-6, rows 51-55 and 71-73
void write_insurance_step(EmployeeStep& s);    // rows 61, 7, 70, 62, 8, 87
void write_tax_step(EmployeeStep& s);          // rows 63-68, 88, 91-94, 9
void write_payout_steps(EmployeeStep& s);      // modules 10-14 and row 89

// Shared by the benefit and the deduction steps.
std::vector<FixedItem> fixed_sums(const EmployeeStep& s, int module);  // per column of the module's block
void report_pension_crowns(EmployeeStep& s, const std::vector<FixedItem>& sums, int pension_column);
double employer_pension_contribution(const EmployeeStep& s);
QString pension_fund_note(const EmployeeStep& s, const QString& prefix);
QString zero_padded(int value, int width);
QString space_padded(const QString& text, int width);

// The chain of one employee in its order.
void run_employee_chain(EmployeeStep& s);

// The Monday-to-Friday days of the month between the two days (inclusive).
int weekdays_between(int year, int month, int first_day, int last_day);

} // namespace morvel::payroll
