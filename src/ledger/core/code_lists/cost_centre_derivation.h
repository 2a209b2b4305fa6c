#pragma once
#include "ledger/core/code_lists/allowed_centres.h"

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// How many rows of one source (Osnova or Vykony) allow each cost centre; a missing table
// counts nothing.
std::array<int, centre_count> count_centres_in(store::Database& db, const QString& table);
inline std::array<int, centre_count> zjisti_strediska_v_osnove(store::Database& db) {
    return count_centres_in(db, QStringLiteral("Osnova"));
}
inline std::array<int, centre_count> zjisti_strediska_ve_vykonech(store::Database& db) {
    return count_centres_in(db, QStringLiteral("Vykony"));
}

// Brings Stredisk up to the chart and the outputs in one transaction: rows of centres still in
// use get the two counts (their names stay), rows of centres no longer used are deleted, and
// every newly used centre gets a row without a name.
void rebuild_cost_centres(store::Database& db);

} // namespace morvel::ledger
