#pragma once
#include "ledger/core/parameter_statements/parameter_table.h"
#include "ledger/core/parameter_statements/statement_rounding.h"
#include "ledger/core/parameter_statements/statement_values.h"

#include <QList>
#include <QString>
#include <vector>

namespace morvel::ledger {

// One printed line of the older statements, imitating the paper forms.
struct StatementTextLine {
    QString page;         // "R 1" … "R 5", "V 1", "V 2", "P 1", "P 2"
    int row = 0;          // the statement row it was written with
    bool values = false;  // the line of a row whose values may be corrected by hand
    QString text;
    bool row_line = false;  // the line that shows a row (sum rows too), not a heading or a rule
};

struct StatementLinesContext {
    StatementLayout layout = StatementLayout::Full;
    int year = 0;
    int month = 12;
    StatementRounding rounding = StatementRounding::None;
    QString ico;  // the firm's company number
};

// Every line of the statements of a layout, walking the parameter rows in their order.
std::vector<StatementTextLine> statement_text_lines(const QList<ParameterRow>& rows, const StatementValues& values,
                                                    const StatementLinesContext& context);

// The totals under the result window's lines.
struct StatementTotals {
    double assets = 0, liabilities = 0, result = 0;
    bool disagree = false;  // assets and liabilities differ by a tenth of a haller or more
};
StatementTotals statement_totals(const StatementValues& values, StatementLayout layout);
// "1 234,50 Kč", "1 235 tis.Kč": an amount as the statements of this rounding show it.
QString statement_total_text(double amount, StatementRounding rounding);

} // namespace morvel::ledger
