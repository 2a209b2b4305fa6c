#pragma once

namespace morvel::payroll {

// Amounts of the net-pay computation that the law sets anew each year and that no setting keeps.
struct PayrollYearAmounts {
    int year = 0;
    // The monthly tax base above which the advance takes the higher rate (23 %).
    int higher_rate_limit = 0;
    // Employment of small scope is insured from this month's income on.
    int small_scope_limit = 0;
    // An agreement to complete a job is insured from this month's income on.
    int agreement_limit = 0;
    // Withholding tax of an agreement without a signed declaration: income up to this amount.
    int agreement_withholding_limit = 0;
    // Withholding tax of an author's contribution: income at most this amount.
    int author_withholding_limit = 0;
    // From 2025 a withholding limit is reached by an income equal to it (withholding only below
    // it); before, withholding took an income at most the limit.
    bool withholding_below_limit = true;
    // A working pensioner pays no pension part of social insurance (from 2025).
    bool pensioner_discount = true;
    // The student credit (abolished from 2024).
    bool student_credit = false;
};

// The amounts of a year; a year the table does not hold (before 2021, when the tax advance was
// computed from another base, or after the newest known year) throws ActionError
// "Chybí zákonné hodnoty pro rok …".
PayrollYearAmounts payroll_year_amounts(int year);

// Whether an income stays within a withholding limit of the year.
bool within_withholding_limit(const PayrollYearAmounts& year, double income, int limit);

} // namespace morvel::payroll
