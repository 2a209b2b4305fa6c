#pragma once
#include "shared/core/action_error.h"

namespace morvel::payroll {

// The refusal of a computation whose year the statutory tables do not hold.
ActionError missing_statutory_values(int year);

} // namespace morvel::payroll
