#pragma once
#include "ledger/core/parameter_statements/statement_layout.h"

#include <vector>

namespace morvel::ledger {

// A row of one row's terms: the row number, negative where the row is subtracted.
struct SumFormula {
    int row = 0;
    std::vector<int> terms;
};

// The sum rows of a statement in the order they are computed (totals last, so that each uses the
// subtotals already computed).
const std::vector<SumFormula>& income_formulas(StatementLayout layout);
const std::vector<SumFormula>& balance_formulas(StatementLayout layout);
const SumFormula* find_formula(const std::vector<SumFormula>& formulas, int row);

// The rows whose raw debit-minus-credit sums change sign so that they read positive in their
// natural direction: revenues, liabilities and (contributory) the annex.
const std::vector<int>& reversed_income_rows(StatementLayout layout);
const std::vector<int>& reversed_balance_rows(StatementLayout layout);

// The sum rows fitted after a rounding, totals before their subtotals.
const std::vector<int>& adjusted_income_rows(StatementLayout layout);
const std::vector<int>& adjusted_balance_rows(StatementLayout layout);

// "11 - 12 + 14" and "13..16" (every row from 13 to 16, added) as terms.
std::vector<int> formula_terms(const char* text);

} // namespace morvel::ledger
