#pragma once

namespace morvel::payroll {

// A value the clerk fixed for the month (the month's blocked-values table): an absolute value that
// replaces the computed one, and a difference added to either.
struct BlockedPair {
    int absolute = 0;
    int difference = 0;
};

// A value of the computation with the mark of whether a blocked pair set it.
struct MarkedValue {
    double value = 0;
    bool blocked = false;
};

// The computed value, or the blocked one: absolute + difference when the absolute is set, else
// computed + difference; marked when either part of the pair is set.
MarkedValue choose_value(const BlockedPair& pair, double computed);

// The six pairs of an employee, zero when the month's table has no row of the employee.
struct BlockedValues {
    BlockedPair social_base, social_amount, health_base, health_amount, tax_base, tax_amount;
};

} // namespace morvel::payroll
