/*
 * Sets the signs of the compiled sums and computes the rows that depend on other rows. The income
 * statement comes first, because its result is an input of the balance sheet's sums.
 * finish_statement_values also moves amounts and flips signs, so a second run on the same values
 * would flip them back; recompute_sum_rows does neither and can be repeated.
 */
#include "ledger/core/parameter_statements/statement_sums.h"

#include "ledger/core/parameter_statements/statement_formulas.h"

#include <cstdlib>

namespace morvel::ledger {

namespace {

// Rows of the contributory balance sheet that show no state at 1 January.
std::vector<int> crossed_balance_rows() {
    return formula_terms("91+92+97..103+110..118+142..149+152");
}

void move_crossed_rows(StatementValues& v) {
    for (const int row : crossed_balance_rows()) {
        // An opening 300 and a month's 50 become 0 and 350, so the row's total is kept.
        v.balance[size_t(row)][2] += v.balance[size_t(row)][1];
        v.balance[size_t(row)][1] = 0;
    }
    v.balance[153][2] += v.balance[154][2];
    v.balance[154][2] = 0;
    // These opening amounts are dropped, not added to the month's column.
    for (int row = 1; row <= 19; ++row) v.annex[size_t(row)][1] = 0;
}

// Rows outside the form are skipped; a row listed twice would get its old sign back.
void reverse(StatementValues& v, QChar statement, const std::vector<int>& rows, int columns) {
    for (const int row : rows)
        for (int column = 1; column <= columns; ++column)
            if (double* cell = v.cell(statement, row, column)) *cell = -*cell;
}

void apply_formulas(StatementValues& v, QChar statement, const std::vector<SumFormula>& formulas, int columns) {
    for (const SumFormula& f : formulas)
        for (int column = 1; column <= columns; ++column) {
            // Formulas run in list order on live values, so a sum used by another formula must be
            // listed before it. Terms 1 and -2 holding 100 and 30 give 70. The formula's own row
            // must lie inside the form, as its cell is written unchecked.
            double sum = 0;
            for (const int term : f.terms) sum += (term < 0 ? -1 : 1) * v.value(statement, std::abs(term), column);
            *v.cell(statement, f.row, column) = sum;
        }
}

void income_sums_and_result(StatementValues& v, StatementLayout layout) {
    apply_formulas(v, u'V', income_formulas(layout), 2);
    switch (layout) {
    case StatementLayout::Short:
        v.balance[71][1] = v.income[44][1];
        // The previous year goes to column 3, since column 2 of a business balance sheet holds
        // corrections.
        v.balance[71][3] = v.income[44][2];
        break;
    case StatementLayout::Full:
        v.balance[83][1] = v.income[60][1];
        v.balance[83][3] = v.income[60][2];
        break;
    case StatementLayout::Contributory:
        // Both activities share one result here: 500 and -120 give 380. It replaces whatever the
        // row held before.
        v.balance[152][2] = v.income[62][1] + v.income[62][2];
        break;
    }
}

void balance_sums(StatementValues& v, StatementLayout layout) {
    apply_formulas(v, u'R', balance_formulas(layout), statement_columns(u'R', layout));
}

} // namespace

void finish_statement_values(StatementValues& v, StatementLayout layout) {
    if (layout == StatementLayout::Contributory) move_crossed_rows(v);
    const int balance_columns = statement_columns(u'R', layout);
    reverse(v, u'V', reversed_income_rows(layout), 2);
    income_sums_and_result(v, layout);
    reverse(v, u'R', reversed_balance_rows(layout), balance_columns);
    if (is_business_layout(layout)) {  // the corrections reduce the assets
        // A credit balance of 40 arrives as -40 and becomes 40, the sign balance_net_assets
        // expects when it subtracts the correction. This has to happen before the balance sums are
        // taken.
        const int last_row = layout == StatementLayout::Short ? 101 : 112;
        for (int row = 1; row <= last_row; ++row) v.balance[size_t(row)][2] = -v.balance[size_t(row)][2];
    }
    balance_sums(v, layout);
    if (layout == StatementLayout::Contributory)
        reverse(v, u'P', formula_terms("1..54"), 2);
}

void recompute_sum_rows(StatementValues& v, StatementLayout layout) {
    income_sums_and_result(v, layout);
    balance_sums(v, layout);
}

} // namespace morvel::ledger
