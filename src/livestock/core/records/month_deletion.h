#pragma once
#include <QStringList>

#include <functional>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

// What deleting a month did.
struct MonthDeletion {
    int group_rows = 0;      // group movements deleted
    int animals_deleted = 0; // animals that had entered in the month
    int removals_undone = 0; // animals held again
    QStringList messages;    // categories the depreciation could not be found for
};

// Deletes everything movement entry wrote in `month` so that it can be entered again: the group
// movements of the month and the animals that entered in it; animals that left in it are held
// again with their depreciation from the month on recomputed; the month's gains, corrections and
// value increases cleared on every animal. All of it in one transaction: a stopped run leaves the
// month whole. Month 0 or below deletes nothing. `progress` gets the rows of Zvi_pol done and their number.
MonthDeletion delete_month(store::Database& db, int month, const std::function<void(int, int)>& progress = {});

} // namespace morvel::livestock
