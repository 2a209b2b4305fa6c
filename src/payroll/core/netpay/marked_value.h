#pragma once
#include "payroll/core/gross/blocked_values.h"

namespace morvel::payroll {

// A value of the computation with the mark of whether a blocked pair set it.
struct MarkedValue {
    double value = 0;
    bool blocked = false;
};

// The computed value, or the blocked one (absolute + difference when the absolute is set, else
// computed + difference), marked when either part of the pair is set.
MarkedValue choose_value(const BlockedPair& pair, double computed);

} // namespace morvel::payroll
