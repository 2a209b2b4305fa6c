#pragma once
#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// najdi_volnou_davku over the month's batches in ascending order: 1 for none, else the first gap
// above the lowest batch, else the highest + 1 (batches 3, 4 give 5).
int free_batch(const QList<int>& batches);
// The free batch of a month of the journal. Call it inside the write transaction.
int free_batch(store::Database& ledger_db, int year, int month);

} // namespace morvel::ledger
