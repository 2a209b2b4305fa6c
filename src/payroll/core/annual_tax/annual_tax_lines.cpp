#include "payroll/core/annual_tax/annual_tax_lines.h"

#include "payroll/core/compensation/compensation.h"
#include "payroll/core/control/statutory_parameters.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace morvel::payroll {

namespace {

int clamped(int value, int high) { return std::clamp(value, 0, std::max(0, high)); }

// Crowns as the pay lists keep them; a half goes to the even neighbour.
int whole_crowns_of(double value) { return static_cast<int>(std::nearbyint(value)); }

// Gifts count when they exceed 2 % of the base or reach 1 000 Kč, up to the year's share of it.
int deductible_gifts(int gifts, int base, const AnnualTaxAmounts& law) {
    if (gifts <= 0 || base <= 0) return 0;
    if (gifts < 1000 && static_cast<qint64>(gifts) * 100 <= static_cast<qint64>(base) * 2) return 0;
    return std::min<qint64>(gifts, static_cast<qint64>(base) * law.gift_percent / 100);
}

int exam_fee_limit(const AnnualTaxColumn& t) {
    if (t[slot::Ztpp] > 0) return 15000;
    if (t[slot::PartialInvalidity] > 0 || t[slot::FullInvalidity] > 0) return 13000;
    return 10000;
}

// Lines 18 to 31 b) once the credits, the tax, the advances and the child advantage are set.
void settle(AnnualTaxColumn& c, const AnnualTaxAmounts& law, int bonuses_paid, bool split_result) {
    c[slot::Credits] = c[slot::TaxpayerCredit] + c[slot::SpouseCredit] + c[slot::PartialInvalidity] +
                       c[slot::FullInvalidity] + c[slot::Ztpp] + c[slot::Student] + c[slot::PlacementCredit];
    c[slot::TaxAfterCredits] = std::max(0, c[slot::Tax] - c[slot::Credits]);
    c[slot::Difference] = c[slot::Advances] - c[slot::TaxAfterCredits];
    for (int n : {23, 24, 25, 26, 27, 28, 29, 31, 32}) c[n] = 0;
    if (c[slot::ChildAdvantage] <= 0) return;

    // With a child advantage the tax and the bonus are settled apart and summed in line 30.
    c[slot::Difference] = 0;
    const bool bonus_right = c[slot::Income] >= 6 * law.minimum_wage;
    c[slot::ChildCredit] = std::min(c[slot::TaxAfterCredits], c[slot::ChildAdvantage]);
    // A bonus below 100 Kč a year is not paid.
    const int bonus = c[slot::ChildAdvantage] - c[slot::ChildCredit];
    c[slot::ChildBonus] = bonus_right && bonus >= 100 ? bonus : 0;
    c[slot::TaxToSettle] = c[slot::TaxAfterCredits] - c[slot::ChildCredit];
    c[slot::TaxDifference] = c[slot::Advances] - c[slot::TaxToSettle];
    c[slot::BonusesPaid] = bonuses_paid;
    // Below the income condition no bonus is due for the year, and the monthly bonuses paid on
    // the monthly condition are not taken back.
    c[slot::BonusDifference] = bonus_right ? c[slot::ChildBonus] - bonuses_paid : 0;
    c[slot::Result] = c[slot::TaxDifference] + c[slot::BonusDifference];
    if (split_result && c[slot::Result] != 0) {
        c[slot::ResultTaxPart] = c[slot::TaxDifference];
        c[slot::ResultBonusPart] = c[slot::BonusDifference];
    }
}

} // namespace

int whole_hundreds(int x) { return x / 100 * 100; }

bool is_withholding_tax_row(const PayListRow& row) {
    return row.module == 9 && row.note.contains(QStringLiteral("srážková"));
}

AnnualTaxSums annual_tax_sums(const std::vector<PayListRow>& rows, const StatutoryParameters& monthly) {
    AnnualTaxSums s;
    QSet<int> withholding;
    for (const PayListRow& row : rows)
        if (is_withholding_tax_row(row)) withholding.insert(row.month);
    for (const PayListRow& row : rows) {
        if (withholding.contains(row.month)) continue;
        const int v = whole_crowns_of(row.value);
        switch (row.module) {
        case 2:
        case 3: s.income += v; break;
        case 5:
            if (taxable_compensation_column(row.column, monthly)) s.income += v;
            break;
        case 9:
            if (!row.note.startsWith(QStringLiteral("zálohová"))) break;
            if (v > 0) s.advances += v;
            else s.bonuses_paid -= v;
            break;
        case 65: s.child_advantage += v; break;
        case 66: s.taxpayer_credit += v; break;
        case 67:
            if (v == monthly.partial_invalidity_credit) s.partial_invalidity += v;
            if (v == monthly.full_invalidity_credit) s.full_invalidity += v;
            if (v == monthly.ztpp_credit) s.ztpp += v;
            if (v == monthly.full_invalidity_credit + monthly.ztpp_credit) {
                s.full_invalidity += monthly.full_invalidity_credit;
                s.ztpp += monthly.ztpp_credit;
            }
            break;
        case 68: s.student += v; break;
        default: break;
        }
    }
    s.withholding_months = withholding.values();
    std::sort(s.withholding_months.begin(), s.withholding_months.end());
    return s;
}

void compute_found_lines(AnnualTaxLines& lines, const AnnualTaxSums& sums, const AnnualTaxAmounts& law) {
    AnnualTaxColumn& f = lines.found;
    f.fill(0);
    f[slot::Income] = sums.income;
    f[slot::BaseTotal] = f[slot::Income] + f[2];
    f[slot::RoundedBase] = whole_hundreds(std::max(0, f[slot::BaseTotal]));
    f[slot::Tax] = annual_income_tax(f[slot::RoundedBase], law.higher_rate_limit);
    // The taxpayer credit is yearly: whole as soon as one month applied it.
    f[slot::TaxpayerCredit] = sums.taxpayer_credit > 0 ? law.taxpayer_credit : 0;
    f[slot::PartialInvalidity] = std::min(law.partial_invalidity_credit, sums.partial_invalidity);
    f[slot::FullInvalidity] = std::min(law.full_invalidity_credit, sums.full_invalidity);
    f[slot::Ztpp] = std::min(law.ztpp_credit, sums.ztpp);
    f[slot::Student] = std::min(law.student_credit, sums.student);
    f[slot::Advances] = sums.advances;
    f[slot::ChildAdvantage] = sums.child_advantage;
    settle(f, law, sums.bonuses_paid, false);
}

int months_with_child_under_three(QDate birth, int year) {
    if (!birth.isValid()) return 0;
    const QDate third_birthday = birth.addYears(3);
    int months = 0;
    for (int month = 1; month <= 12; ++month) {
        const QDate start(year, month, 1);
        if (birth <= start && start < third_birthday) ++months;
    }
    return months;
}

int housing_interest_limit(const AnnualTaxAmounts& law, const HousingInterestClaim& claim) {
    const int yearly = claim.need_before_2021 ? law.interest_limit_before_2021 : law.interest_limit;
    return yearly * std::clamp(claim.months, 0, 12) / 12;
}

int spouse_credit_due(const AnnualTaxAmounts& law, const SpouseClaim& spouse) {
    if (spouse.income > law.spouse_income_limit) return 0;
    return law.spouse_credit / 12 * std::clamp(spouse.months, 0, 12) * (spouse.ztpp ? 2 : 1);
}

void compute_total_lines(AnnualTaxLines& lines, const AnnualTaxAmounts& law, const SpouseClaim& spouse,
                         const HousingInterestClaim& interest) {
    const AnnualTaxColumn& f = lines.found;
    const AnnualTaxColumn& k = lines.correction;
    AnnualTaxColumn& t = lines.total;
    t.fill(0);
    t[slot::Income] = f[slot::Income] + k[slot::Income];
    t[2] = f[2] + k[2];
    t[slot::BaseTotal] = t[slot::Income] + t[2];

    auto credit = [&](int n, int yearly) { t[n] = clamped(f[n] + k[n], yearly); };
    credit(slot::TaxpayerCredit, law.taxpayer_credit);
    t[slot::SpouseCredit] = spouse_credit_due(law, spouse);
    credit(slot::PartialInvalidity, law.partial_invalidity_credit);
    credit(slot::FullInvalidity, law.full_invalidity_credit);
    credit(slot::Ztpp, law.ztpp_credit);
    credit(slot::Student, law.student_credit);
    // Up to the minimum wage per child placed, which the window only advises.
    t[slot::PlacementCredit] = law.placement_credit ? std::max(0, f[slot::PlacementCredit] + k[slot::PlacementCredit]) : 0;

    // The deductions exist only as corrections.
    t[slot::Gifts] = deductible_gifts(k[slot::Gifts], t[slot::BaseTotal], law);
    t[slot::Interest] = clamped(k[slot::Interest], housing_interest_limit(law, interest));
    if (law.retirement_limit > 0) {
        t[slot::Pension] = clamped(k[slot::Pension], law.retirement_limit);
        t[slot::LifeInsurance] = clamped(k[slot::LifeInsurance], law.retirement_limit - t[slot::Pension]);
    } else {
        t[slot::Pension] = clamped(k[slot::Pension], law.pension_limit);
        t[slot::LifeInsurance] = clamped(k[slot::LifeInsurance], law.life_insurance_limit);
    }
    t[slot::UnionFees] = law.union_fees ? clamped(k[slot::UnionFees], std::min(3000, t[slot::Income] * 15 / 1000)) : 0;
    t[slot::ExamFees] = law.exam_fees ? clamped(k[slot::ExamFees], exam_fee_limit(t)) : 0;
    t[slot::Deductions] = t[slot::Gifts] + t[slot::Interest] + t[slot::Pension] + t[slot::LifeInsurance] +
                          t[slot::UnionFees] + t[slot::ExamFees];

    // The deductions take the base down to nothing, never below it (income tax act § 15(1)).
    t[slot::RoundedBase] = whole_hundreds(std::max(0, t[slot::BaseTotal] - t[slot::Deductions]));
    t[slot::Tax] = annual_income_tax(t[slot::RoundedBase], law.higher_rate_limit);
    t[slot::Advances] = f[slot::Advances] + k[slot::Advances];
    t[slot::ChildAdvantage] = std::max(0, f[slot::ChildAdvantage] + k[slot::ChildAdvantage]);
    settle(t, law, f[slot::BonusesPaid] + k[slot::BonusesPaid], true);
}

} // namespace morvel::payroll
