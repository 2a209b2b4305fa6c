#pragma once

namespace morvel::payroll {

// What the law sets anew each year for the employer's annual settlement of an employee's tax:
// yearly credits and the limits of the deductions from the base. Whole crowns a year unless said.
struct AnnualTaxAmounts {
    int year = 0;
    int higher_rate_limit = 0;  // the base above which the tax is 23 %
    int minimum_wage = 0;       // monthly; a tax bonus needs six times it earned in the year
    int taxpayer_credit = 0;
    int spouse_credit = 0;      // doubled for a spouse holding the ZTP/P card
    int spouse_income_limit = 0;
    int partial_invalidity_credit = 0;
    int full_invalidity_credit = 0;
    int ztpp_credit = 0;
    int student_credit = 0;     // abolished from 2024
    bool placement_credit = false;  // the credit for a child placed in a kindergarten, until 2023

    int gift_percent = 0;       // of the base; gifts count above 2 % of it or from 1 000 Kč
    int interest_limit = 0;     // housing loans, all of them together
    int interest_limit_before_2021 = 0;  // for a housing need acquired before 2021
    int pension_limit = 0;      // until 2023 pension savings and life insurance each had their own
    int life_insurance_limit = 0;
    int retirement_limit = 0;   // from 2024 both together
    bool union_fees = false;    // union dues and exam fees were deductible until 2023
    bool exam_fees = false;
};

// The figures of a year the monthly net pay knows; any other year throws ActionError
// "Chybí zákonné hodnoty pro rok …".
AnnualTaxAmounts annual_tax_amounts(int year);

// Tax of an annual base rounded to whole hundreds: 15 %, 23 % above the year's limit, rounded up
// to whole crowns; nothing on a base below zero.
int annual_income_tax(int base, int higher_rate_limit);

} // namespace morvel::payroll
