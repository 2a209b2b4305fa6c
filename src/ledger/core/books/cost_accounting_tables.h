#pragma once
#include "platform/store/field_def.h"

#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// `Rezie`: the last overhead distribution. Every amount is cumulative from January to `Mesic`.
// Kinds (`Index`): 1 overhead credited on the overhead output, 2 share debited on a receiving
// output, 3 undistributed overhead (a negative credit).
inline const QString overheads_table_name = QStringLiteral("Rezie");
store::TableDef overheads_table_def();

// `Min_rok`: last year's costs and revenues on this year's outputs, one row per account, cost
// centre and output.
inline const QString last_year_costs_table_name = QStringLiteral("Min_rok");
store::TableDef last_year_costs_table_def();

// A row of either table read as a journal row: U1 the synthetic account, U2 the analytic
// account, U3 the cost centre, U4 the output.
struct CostAccountingRow {
    int month = 0;  // `Mesic` of Rezie; 0 in Min_rok, whose rows belong to the start of the period
    int su = 0, au = 0, st = 0, output = 0;
    double md = 0, dal = 0;
};

// The rows of `Rezie` in the order of writing; none when the ledger folder has no such table.
QList<CostAccountingRow> overhead_rows(store::Database& db);
// The rows of `Min_rok`; none when the table is missing.
QList<CostAccountingRow> last_year_cost_rows(store::Database& db);

} // namespace morvel::ledger
