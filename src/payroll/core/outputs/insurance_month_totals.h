#pragma once

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// Figures of one month's pay list that the bank orders, the remittances and the monthly
// insurance statement take alike. Amounts are whole crowns; the employee bounds are inclusive.
// The month's pay list must exist: a missing table raises the database error.

struct SocialRates {
    double employee = 6.5;   // per cent, the payroll control record's
    double employer = 24.8;  // per cent, proc_soc2 whatever the year
};

struct SocialInsuranceTotals {
    int insured = 0;  // a person with a second employee number counts once
    int base = 0;
    int employer_premium = 0;
    int employee_premium = 0;
};

struct DiscountTotals {
    int rows = 0;
    int base = 0;
    int discount = 0;
};

inline constexpr int every_employee_to = 2147483647;

// Base rows half to even, employee premiums rounded up row by row, the employer premium rounded up
// once on the summed base.
SocialInsuranceTotals social_insurance_month_totals(store::Database& payroll, int month, const SocialRates& rates,
                                                    int first_employee = 0, int last_employee = every_employee_to);

// False when the pay list marks the employee's income as taxed under another employee number.
bool taxed_on_own_record(store::Database& payroll, int month, int employee);

// The employer's discount: bases of the discount classes "a" to "g", 5 % rounded up.
DiscountTotals employer_discount_month_totals(store::Database& payroll, int month, int first_employee = 0,
                                              int last_employee = every_employee_to);

// The employee's discount of insured persons of kind 5: the premium due on each base less what
// the pay list withheld from that employee.
DiscountTotals employee_discount_month_totals(store::Database& payroll, int month, const SocialRates& rates,
                                              int first_employee = 0, int last_employee = every_employee_to);

} // namespace morvel::payroll
