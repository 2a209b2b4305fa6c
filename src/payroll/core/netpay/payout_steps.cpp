/*
 * Closes an employee's chain: writes the remaining deductions, the advance, the pay and a record
 * of personal data. It works on the figures that earlier steps left in the employee's values,
 * above all the gross total, the tax and the running sum of deductions. The other deductions have
 * to be added before the payout is worked out, because the net pay subtracts their sum. A net pay
 * below zero becomes an error here unless the settings of the run allow it.
 */
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/netpay/chain_context.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "shared/core/text_format.h"

namespace morvel::payroll {

namespace {

// Rate 0.01-0.99 is a share of the base, 1 and more crowns; the first range that holds the
// employee decides.
double union_contribution(const EmployeeStep& s) {
    const PayrollSettingsRecord& r = *s.run.settings;
    const int n = s.card.number;
    double rate = 0;
    if (n >= r.union_range1_from && n <= r.union_range1_to) rate = r.union_rate1;
    else if (n >= r.union_range2_from && n <= r.union_range2_to) rate = r.union_rate2;
    else return 0;
    if (std::abs(rate) < 0.001) return 0;
    if (rate >= 1) return rate;
    // The share is taken from what is left after insurance and tax. A gross of 30000 less 2000,
    // 1300 and 3000 leaves 23700, and a rate of 0.01 gives 237.
    const double base = sum_amounts(
        {s.v.gross_total.value(), -s.v.social_amount, -s.v.health_amount, -s.v.tax_amount, s.v.social_benefits.value()});
    return crowns_cut(base * rate);
}

void write_other_deductions(EmployeeStep& s) {
    const PayrollSettingsRecord& settings = *s.run.settings;
    s.v.saving = 0;
    // Without rows so far nothing is deducted, unless negative pays are allowed, since the
    // deductions alone would push the pay below zero.
    if (!(s.writer.employeeHasRows() || s.run.negative_pays_allowed) || !s.employedInMonth()) return;
    const std::vector<FixedItem> sums = fixed_sums(s, 10);
    for (const FixedItem& f : sums) {
        // The amount in the saving column is no deduction: write_payout fills that column with the
        // whole net pay.
        if (f.column == s.card.saving_column) {
            s.v.saving = f.amount;
            continue;
        }
        // The exact amount is summed while the row is rounded, so two deductions of 100.4 show 100
        // each but add 200.8, which the total row shows as 201.
        s.v.deductions.add(f.amount);
        const QString name = s.run.columnName(f.column);
        const bool pension = name.toUpper().contains(QStringLiteral("*PF*"));
        s.writer.write(10, f.column, name, f.amount, pension ? pension_fund_note(s, QStringLiteral("PF pra: ")) : QString());
    }
    report_pension_crowns(s, sums, settings.pension_deduction_column);
    // The employer's contribution is shown here too, and counted in neither total.
    if (s.card.pension_fund != 0)
        s.writer.write(10, settings.pension_deduction_column, s.run.columnName(settings.pension_deduction_column),
                       employer_pension_contribution(s), pension_fund_note(s, QStringLiteral("PF org: ")));
    // Stricter than the check above: a member employed for only part of the month pays no
    // contribution.
    if (s.employedAllMonth() && s.card.union_member) {
        const double contribution = union_contribution(s);
        s.v.deductions.add(contribution);
        s.writer.write(11, settings.module_first_column(11), QStringLiteral("příspěvek odborový svaz"), contribution);
    }
}

void write_payout(EmployeeStep& s) {
    const PayrollSettingsRecord& settings = *s.run.settings;
    const int advance_column = settings.module_first_column(13);
    AmountSum advance;
    bool any_advance = false;
    for (const FixedItem& f : s.fixedItems())
        if (f.column == advance_column) {
            advance.add(f.amount);
            any_advance = true;
        }
    if (any_advance) s.writer.write(13, advance_column, QStringLiteral("záloha"), advance.value());
    // Benefits in kind are not paid out.
    const double net =
        sum_amounts({s.v.gross_total.value(), s.v.other_benefits.value(), -s.v.deductions.value(), -advance.value()});
    s.v.net_pay = net;
    // The error line and the number must be added together, as compute_net_pay compares the two
    // counts to recognise a run stopped by negative pays alone.
    if (net < 0 && !s.run.negative_pays_allowed) {
        s.state.errors << QStringLiteral("Pracovník  č.  %1:   %2  Kč").arg(s.card.number).arg(format_grouped(net));
        s.state.negative_pays.push_back(s.card.number);
    }
    const int pay_column = settings.module_first_column(14);
    const int total_column = settings.module_first_column(12);
    // With a saving column the whole net pay is saved: the pay row shows zero and the net pay
    // joins the total of deductions. A net of 17000 and deductions of 8000 give 25000.
    if (s.card.saving_column != 0) {
        if (s.writer.employeeHasRows()) s.writer.write(14, pay_column, QStringLiteral("k výplatě"), 0);
        s.writer.write(10, s.card.saving_column, s.run.columnName(s.card.saving_column), net);
        s.writer.write(12, total_column, QStringLiteral("srážky celkem"), sum_amounts({net, s.v.deductions.value()}));
    } else {
        if (s.writer.employeeHasRows()) s.writer.write(14, pay_column, QStringLiteral("k výplatě"), net);
        s.writer.write(12, total_column, QStringLiteral("srážky celkem"), s.v.deductions.value());
    }
}

// The widths add up to 99 characters, just inside the 100 to which the writer cuts a note. The
// first flag is 0 for an employee, the reverse of the two after it.
QString personal_record(const EmployeeStep& s) {
    const EmployeeCard& c = s.card;
    return space_padded(c.street, 30) + space_padded(c.town, 30) + space_padded(c.birth_number, 13) +
           zero_padded(c.number, 6) + zero_padded(c.centre, 2) + zero_padded(c.personal_account, 3) +
           zero_padded(c.insurer, 2) + (c.is_employee ? QStringLiteral("0") : QStringLiteral("1")) +
           (c.pensioner ? QStringLiteral("1") : QStringLiteral("0")) + (c.student ? QStringLiteral("1") : QStringLiteral("0")) +
           format_amount(5, 0, c.holiday_average) + format_amount(5, 0, c.sickness_average);
}

} // namespace

void write_payout_steps(EmployeeStep& s) {
    write_other_deductions(s);
    write_payout(s);
    // Comes last so that it sees the rows of both steps. Module 89 is written at zero and needs no
    // column; the record travels in the note.
    if (s.writer.employeeHasRows()) s.writer.write(89, 0, QStringLiteral("indikace pracovníka"), 0, personal_record(s));
}

} // namespace morvel::payroll
