#pragma once

namespace morvel::payroll {

// The monthly tax advantage for a dependent child in whole crowns: order 1 the first child, 2 the
// second, any other value the third and further. A year the law table does not hold throws
// ActionError "Chybí zákonné hodnoty pro rok …", so that no child goes without its advantage
// unnoticed.
int child_tax_credit_for_month(int order, int month, int year);
// True when the table holds the year.
bool has_child_tax_credit(int year);

// The part of a monthly income above the year's solidarity threshold (2013-2020), never below 0;
// other years knew no solidarity increase.
int solidarity_excess(int year, int income);
// 7 % of the excess rounded up to whole crowns.
int solidarity_tax_increase(int year, int income);

} // namespace morvel::payroll
