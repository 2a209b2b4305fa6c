#pragma once
#include "ledger/core/parameter_statements/parameter_table.h"

#include <QStringList>
#include <array>
#include <utility>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The findings of the full check of a parameter table, one list per check in their order:
// syntax, an account named twice, bracketed accounts, "+" without "-", chart accounts no
// parameter takes (or takes twice), items that name no account of the chart. A check without a
// finding holds two empty lines and "BEZ  CHYBY".
struct ParameterCheck {
    std::array<QStringList, 6> findings;
};

QStringList parameter_check_headings();

// The chart's accounts (synthetic, analytic) in the order of the chart.
ParameterCheck check_parameter_table(const QList<ParameterRow>& rows, StatementLayout layout,
                                     const QList<std::pair<int, int>>& chart);
QList<std::pair<int, int>> chart_accounts(store::Database& db);

// "DIFERENCE ZADANÝCH PARAMETRŮ": the checks that found something, each under its heading.
QStringList parameter_check_print_lines(const ParameterCheck& check);

} // namespace morvel::ledger
