#pragma once
#include <QHash>
#include <QString>
#include <utility>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct StatutoryParameters;

// Sums over the monthly pay lists Listin01 ... Listin12 of one payroll folder. A month whose
// table is missing counts nothing. A statement names at most ten table files, so a run over
// twelve months is split into statements of at most ten months each.

// The month's pay-list table name, "Listin03".
QString pay_list_table(int month);

// True when the folder holds any of the twelve pay lists.
bool any_pay_list(store::Database& payroll);
// True when the month's pay list is missing or has no row.
bool pay_list_empty(store::Database& payroll, int month);

// Module `module` of one employee summed over the months from-to; 0 when to < from; a total
// within 0.001 of zero is 0.
double pay_list_sum(store::Database& payroll, int employee, int module, int month_from, int month_to);

// Everything between the bounds (employees, modules and the rows' own month, each inclusive) over
// the months from-to; `payroll` may be the previous year's folder.
double pay_list_range_sum(store::Database& payroll, int employee_from, int employee_to, int module_from,
                          int module_to, int month_from, int month_to);

// The employee's taxable income over the months, each row in whole crowns: the gross wages total
// (module 2), the benefits in kind (module 3) and the paid wage compensations of sickness and
// quarantine (module 5 in their columns of `statutory`). The yearly tax settlement and the income
// certificates take their income from here.
double taxable_income(store::Database& payroll, int employee, int month_from, int month_to,
                      const StatutoryParameters& statutory);

// The employer's discount on social insurance of a month: the count and sum of the pay list's
// module-70 rows, the base (sum rounded up) and 5 % of it rounded up.
struct SocialDiscount {
    int count = 0;
    int base = 0;
    int discount = 0;
};
SocialDiscount social_discount(store::Database& payroll, int month);

// The sums of every employee and module over a run of months, read in one pass per month table;
// windows that ask for many employees read them from here instead of a statement each.
class PayListSums {
public:
    PayListSums(store::Database& payroll, int month_from, int month_to);
    // Module `module` of the employee over the months; 0 when the employee has no row.
    double sum(int employee, int module) const;
    int employeeCount() const;

private:
    QHash<std::pair<int, int>, double> sums_;
};

} // namespace morvel::payroll
