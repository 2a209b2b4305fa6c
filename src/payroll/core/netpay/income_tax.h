#pragma once
#include "payroll/core/netpay/marked_value.h"
#include "payroll/core/statutory/payroll_year_amounts.h"

#include <QString>

namespace morvel::payroll {

struct TaxRules {
    PayrollYearAmounts year;
    int withholding_earnings_limit = 4500;  // Nastaveni.ini limit_vydelku_srazkova
    int minimum_wage = 22400;
    int maximum_bonus = 999999;             // monthly
};

// The card's tax facts. `credits_granted` says whether the month's credits apply (the employment
// covers the whole month, or the clerk granted them for a part of it).
struct Taxpayer {
    int tax_kind = 1;
    bool signed_declaration = true;
    bool credits_granted = true;
    int taxpayer_credit = 0;
    int disability_credit = 0;
    int student_credit = 0;
    double children_credit = 0;  // the children's monthly advantages together
};

// The employee's taxable income of the month. `dependants_*` are what the employees whose tax this
// one pays brought (joint taxation); `gross_and_in_kind` decides whether a bonus is paid.
struct TaxableMonth {
    double income = 0;
    double dependants_income = 0;
    double dependants_base = 0;
    double gross_and_in_kind = 0;
    BlockedPair blocked_base;
    BlockedPair blocked_tax;
};

enum class TaxMethod { None, Withholding, Advance };

struct IncomeTax {
    TaxMethod method = TaxMethod::None;
    MarkedValue base;        // the income with the dependants' bases, before rounding
    double rounded_base = 0;
    qint64 base15 = 0, base23 = 0, tax15 = 0, tax23 = 0;  // a pay of billions still fits
    MarkedValue tax_before_credits;
    int taxpayer_credit = 0, disability_credit = 0, student_credit = 0;
    bool credits = false;    // the credits and the children were taken into account
    double children_credit = 0;
    MarkedValue tax;         // after credits; negative is the tax bonus
    QString kind_text;       // "srážková ..." / "zálohová ..." / empty
};

// The base of a month: the pay itself (with its blocked value and the dependants' bases).
MarkedValue tax_base_of(const TaxableMonth& month);
// The base rounded up to whole crowns up to 100 Kč, to whole hundreds above.
double rounded_tax_base(double base);

IncomeTax compute_income_tax(const TaxRules& rules, const Taxpayer& payer, const TaxableMonth& month);

} // namespace morvel::payroll
