#pragma once
#include "payroll/core/submissions/cssz_values.h"
#include "payroll/core/submissions/statement_settings.h"

namespace morvel::payroll {

// The employer's and the filling person's values of a monthly insurance statement of any
// generation, each normalised and checked to the administration's sets; a fault is noted in
// `values`, which the caller settles once every value of the file is taken.
StatementSettings cssz_statement_settings(const StatementSettings& typed, CsszValues& values);

// A figure of a statement the user may overwrite, as the window labels it: whole crowns of at
// most `max_length` digits, the blanks of a grouped amount dropped.
CsszField statement_amount(const QString& label, const QString& edit, int max_length = 12);

// The premium total a statement adds up from its figures, which is an amount of 12 digits as well.
void check_statement_total(qint64 total, CsszValues& values);


} // namespace morvel::payroll
