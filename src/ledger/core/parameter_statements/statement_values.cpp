/*
 * Gives checked access to the three grids of a compilation by statement letter, row and column.
 * cell and value share one lookup, which yields null outside the grids; value turns that into
 * zero.
 */
#include "ledger/core/parameter_statements/statement_values.h"

namespace morvel::ledger {

namespace {

template <typename Values> auto* cell_of(Values& v, QChar statement, int row, int column) {
    using Cell = std::remove_reference_t<decltype(v.balance[0][0])>;
    // The typed null lets every return agree on one pointer type, const for const values.
    Cell* none = nullptr;
    // Index 0 exists in the arrays but belongs to no form.
    if (row < 1 || column < 1) return none;
    // The limits are those of the grid, not of a layout, so column 3 is reachable for a
    // contributory organisation too.
    if (statement == u'R' && row <= StatementValues::balance_rows && column <= 3) return &v.balance[size_t(row)][size_t(column)];
    if (statement == u'V' && row <= StatementValues::income_rows && column <= 2) return &v.income[size_t(row)][size_t(column)];
    if (statement == u'P' && row <= StatementValues::annex_rows && column <= 2) return &v.annex[size_t(row)][size_t(column)];
    return none;
}

} // namespace

double* StatementValues::cell(QChar statement, int row, int column) {
    return cell_of(*this, statement, row, column);
}

double StatementValues::value(QChar statement, int row, int column) const {
    const double* found = cell_of(*this, statement, row, column);
    return found ? *found : 0;
}

int statement_columns(QChar statement, StatementLayout layout) {
    return statement == u'R' && is_business_layout(layout) ? 3 : 2;
}

} // namespace morvel::ledger
