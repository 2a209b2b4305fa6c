#pragma once
#include "ledger/core/code_lists/allowed_centres.h"

#include <QStringList>

namespace morvel::store {
class Database;
class TableCursor;
} // namespace morvel::store

namespace morvel::ledger {

// What the chart list shows: "SU" from-to (0 and 999 apply no bound), a part of the name, the order.
enum class ChartOrder { Account, Name, Character };
struct ChartFilter {
    int from = 0;
    int to = 999;
    QString name;
    ChartOrder order = ChartOrder::Account;
};
// build_chart_query on a cursor over Osnova; the name reaches the statement as a bound value.
void apply_chart_filter(store::TableCursor& cursor, const ChartFilter& filter);

// account_exists: some chart row has this SU and AU.
bool account_exists(store::Database& db, int su, int au);

// The detail of an account as typed.
struct AccountEntry {
    QString su, au, name;
    QString character = QStringLiteral("AKT"); // "AKT", "PAS" or "ZUS"
    bool taxReturn = false;
    std::array<QString, centre_slots> centres;
    QString from, to;
};

// check_account_entry: the messages of the detail; `original` SU and AU when editing.
QStringList check_account_entry(store::Database& db, const AccountEntry& entry, bool adding, int original_su,
                                int original_au);
// The sixteen data columns of a chart row; empty cost-centre fields are -1.
QVariantHash account_row_values(const AccountEntry& entry);
AccountEntry account_entry_of(const store::Record& row);

} // namespace morvel::ledger
