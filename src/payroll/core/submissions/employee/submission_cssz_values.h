#pragma once
#include "payroll/core/submissions/cssz_values.h"
#include "payroll/core/submissions/employee/submission_employee.h"

namespace morvel::payroll {

// The card's values a filing of the employee may carry (names, birth data, addresses, birth
// number, country codes), normalised to the administration's sets in a copy; faults go to `values`.
SubmissionEmployee cssz_submission_card(const SubmissionEmployee& typed, CsszValues& values);

// The employer's values of the context (office code, variable symbol, name, IČ, notification
// e-mail), normalised the same way. A form that may go without the symbol says so.
SubmissionContext cssz_submission_context(const SubmissionContext& typed, CsszValues& values,
                                          bool variable_symbol_required = true);

} // namespace morvel::payroll
