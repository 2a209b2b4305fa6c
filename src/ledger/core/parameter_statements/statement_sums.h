#pragma once
#include "ledger/core/parameter_statements/statement_layout.h"
#include "ledger/core/parameter_statements/statement_values.h"

namespace morvel::ledger {

// Turns the raw debit-minus-credit sums of a compilation into statements, once per run: the
// crossed rows of the contributory form take their values in the month's column, revenues,
// liabilities and the annex change sign, the sum rows are computed and the result of the period
// is carried from the income statement into the balance sheet.
void finish_statement_values(StatementValues& values, StatementLayout layout);

// The sum rows of the income statement, the carried result, then the sum rows of the balance
// sheet, as after a correction of a row by hand.
void recompute_sum_rows(StatementValues& values, StatementLayout layout);

} // namespace morvel::ledger
