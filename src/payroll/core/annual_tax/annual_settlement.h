#pragma once
#include "payroll/core/annual_tax/annual_tax_lines.h"

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct StatutoryParameters;

// The annual settlement of one employee as the window shows and the prints take it.
struct AnnualSettlement {
    int year = 0;
    AnnualTaxAmounts law;
    AnnualTaxSums sums;
    AnnualTaxLines lines;
    SpouseClaim spouse;
    HousingInterestClaim interest;
    bool has_pay_lists = false;  // false: the year has no pay list, every found figure is 0
};

// Reads the employee's year and corrections (card = the card's Pocitadlo) and computes all three
// columns. A year without the law's figures throws ActionError "Chybí zákonné hodnoty pro rok …".
AnnualSettlement settle_annual_tax(store::Database& payroll, int year, int employee, qint64 card,
                                   const StatutoryParameters& monthly);

// After a correction or the spouse changed: the total column again, the found one stays.
void recompute_annual_totals(AnnualSettlement& settlement);

} // namespace morvel::payroll
