#pragma once
#include "payroll/core/submissions/cssz_values.h"

namespace morvel::payroll {

// The rule of a registration attribute by its data id (10053 surname, 10082 PSČ ...), or null
// for one written as computed (dates, codes of the action).
const CsszField* regzec_field(int id);

} // namespace morvel::payroll
