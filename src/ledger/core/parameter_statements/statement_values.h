#pragma once
#include "ledger/core/parameter_statements/statement_layout.h"

#include <array>

namespace morvel::ledger {

// The figures of one compilation of the older statements, rows and columns counted from 1 as the
// forms number them. Balance sheet of a business: 1 brutto, 2 correction, 3 netto of the previous
// year; of a contributory organisation: 1 state at 1 January, 2 at the month's end. Income
// statement of a business: 1 this year, 2 the previous year; contributory: 1 main activity,
// 2 economic activity. Annex (contributory only): 1 at 1 January, 2 at the month's end.
struct StatementValues {
    static constexpr int balance_rows = 202, income_rows = 63, annex_rows = 54;

    std::array<std::array<double, 4>, balance_rows + 1> balance{};
    std::array<std::array<double, 3>, income_rows + 1> income{};
    std::array<std::array<double, 3>, annex_rows + 1> annex{};

    // The cell of a statement by its letter 'R', 'V' or 'P'; nothing outside the form.
    double* cell(QChar statement, int row, int column);
    double value(QChar statement, int row, int column) const;
};

// The columns a statement has in a layout.
int statement_columns(QChar statement, StatementLayout layout);

} // namespace morvel::ledger
