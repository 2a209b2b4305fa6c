#include "payroll/core/netpay/income_tax.h"

#include "payroll/core/netpay/whole_crowns.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <algorithm>

namespace morvel::payroll {

namespace {

// Withholding applies only to an employee without a signed declaration; above its limit (and
// with a declaration) the income is taxed by advance, except an author's, which is then not taxed.
TaxMethod method_of(const TaxRules& r, const Taxpayer& p, double income) {
    switch (p.tax_kind) {
    case 1: return TaxMethod::Advance;
    case 2:
        return !p.signed_declaration && within_withholding_limit(r.year, income, r.year.agreement_withholding_limit)
                   ? TaxMethod::Withholding
                   : TaxMethod::Advance;
    case 3: return income < r.year.author_withholding_limit + 0.001 ? TaxMethod::Withholding : TaxMethod::None;
    case 4:
        return !p.signed_declaration && within_withholding_limit(r.year, income, r.withholding_earnings_limit)
                   ? TaxMethod::Withholding
                   : TaxMethod::Advance;
    default: return TaxMethod::None;
    }
}

QString kind_text(int kind, TaxMethod method, double base, double rounded) {
    const double cut = crowns_cut(base);
    if (method == TaxMethod::Withholding || (kind == 3 && method == TaxMethod::None))
        return QStringLiteral("srážková") + format_amount(10, 0, cut) + format_amount(10, 0, cut);
    if (method == TaxMethod::Advance)
        return QStringLiteral("zálohová") + format_amount(10, 0, cut) + format_amount_b(10, 0, rounded);
    return {};
}

void split_advance(const TaxRules& r, IncomeTax& t) {
    const auto rounded = static_cast<qint64>(t.rounded_base);
    const qint64 limit = r.year.higher_rate_limit;
    t.base15 = rounded > limit ? limit : rounded;
    t.base23 = rounded > limit ? rounded - limit : 0;
    t.tax15 = static_cast<qint64>(crowns_half_away(static_cast<double>(t.base15) * 0.15));
    t.tax23 = static_cast<qint64>(crowns_half_away(static_cast<double>(t.base23) * 0.23));
}

double tax_before_credits(const TaxRules& r, IncomeTax& t) {
    if (t.base.value < 0) return 0;
    if (t.method == TaxMethod::Withholding) return crowns_cut(crowns_cut(t.base.value) * 0.15 + 0.001);
    if (t.method != TaxMethod::Advance) return 0;
    split_advance(r, t);
    return static_cast<double>(t.tax15 + t.tax23);
}

// The monthly bonus is paid only from half the minimum wage of income, from 50 Kč and up to the
// year's maximum.
double limited_bonus(const TaxRules& r, double tax, double gross_and_in_kind) {
    if (tax < -0.001 && gross_and_in_kind + 0.001 < r.minimum_wage / 2) return 0;
    if (tax > -50 && tax < -0.001) return 0;
    if (tax < -r.maximum_bonus) return -r.maximum_bonus;
    return tax;
}

} // namespace

MarkedValue tax_base_of(const TaxableMonth& m) {
    MarkedValue base = choose_value(m.blocked_base, m.income);
    base.value = sum_amounts({base.value, m.dependants_base});
    return base;
}

double rounded_tax_base(double base) {
    if (base <= 100) return crowns_up(base);
    return crowns_up(base / 100) * 100;
}

IncomeTax compute_income_tax(const TaxRules& r, const Taxpayer& p, const TaxableMonth& m) {
    IncomeTax t;
    t.base = tax_base_of(m);
    t.rounded_base = rounded_tax_base(t.base.value);
    t.method = method_of(r, p, m.income + m.dependants_income);
    t.tax_before_credits = choose_value(m.blocked_tax, tax_before_credits(r, t));
    t.kind_text = kind_text(p.tax_kind, t.method, t.base.value, t.rounded_base);
    double tax = t.tax_before_credits.value;
    // No credit is deducted from a withholding tax, and none without a signed declaration.
    t.credits = p.credits_granted && p.signed_declaration && t.method != TaxMethod::Withholding;
    if (t.credits) {
        t.taxpayer_credit = p.taxpayer_credit;
        t.disability_credit = p.disability_credit;
        t.student_credit = r.year.student_credit ? p.student_credit : 0;
        tax = std::max(0.0, tax - t.taxpayer_credit - t.disability_credit - t.student_credit);
        t.children_credit = p.children_credit;
        tax -= t.children_credit;
    }
    t.tax = {limited_bonus(r, tax, m.gross_and_in_kind), t.tax_before_credits.blocked};
    return t;
}

} // namespace morvel::payroll
