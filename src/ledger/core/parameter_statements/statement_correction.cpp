/*
 * Works out which columns of a printed statement line can be typed over and stores the typed
 * amounts. Each field carries its value column, so storing needs only amounts in the same order.
 */
#include "ledger/core/parameter_statements/statement_correction.h"

#include "ledger/core/parameter_statements/statement_sums.h"

namespace morvel::ledger {

namespace {

QChar statement_of_page(const QString& page) {
    // R is looked for before V, and a page with neither letter counts as P.
    if (page.contains(u'R')) return u'R';
    if (page.contains(u'V')) return u'V';
    return u'P';
}

} // namespace

std::optional<StatementCorrection> correction_of(const StatementTextLine& line, StatementLayout layout) {
    if (!line.values) return std::nullopt;
    StatementCorrection c{statement_of_page(line.page), line.row, {}};
    const bool four_columns = c.statement == u'R' && ((layout == StatementLayout::Short && line.row <= 53) ||
                                                      (layout == StatementLayout::Full && line.row <= 60));
    c.fields.push_back({QStringLiteral("sloupec 1:"), 1});
    if (four_columns) {
        c.fields.push_back({QStringLiteral("sloupec 2:"), 2});
        // The label follows the printed form, the number the value table: column 4 on paper is
        // column 3 here, the previous year.
        c.fields.push_back({QStringLiteral("sloupec 4:"), 3});
    } else {
        c.fields.push_back({QStringLiteral("sloupec 2:"), c.statement == u'R' && is_business_layout(layout) ? 3 : 2});
    }
    return c;
}

void apply_correction(StatementValues& values, StatementLayout layout, const StatementCorrection& correction,
                      const std::vector<double>& typed) {
    // Fields without a typed amount keep their value; surplus amounts are ignored.
    for (size_t i = 0; i < correction.fields.size() && i < typed.size(); ++i)
        if (double* cell = values.cell(correction.statement, correction.row, correction.fields[i].column))
            *cell = typed[i];
    recompute_sum_rows(values, layout);
}

} // namespace morvel::ledger
