#pragma once

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// How a posting numbers its batch in a month of the journal. Each posting program has its own
// rule; the batch is always taken inside the writing transaction.
struct BatchRule {
    enum class Kind {
        FirstFree,      // the journal entry: the first gap above the lowest batch, else highest + 1
        HighestPlusOne, // the runs: the month's highest batch + 1 (1 for an empty month)
    };
    Kind kind = Kind::HighestPlusOne;
    bool only_rows_with_account = false;  // count only rows whose `Su` is not 0
    int join = 0;  // a batch the caller already writes into in this month; 0 takes one by the rule

    static BatchRule first_free(int join = 0) { return {Kind::FirstFree, false, join}; }
    static BatchRule highest_plus_one(bool only_rows_with_account = false) {
        return {Kind::HighestPlusOne, only_rows_with_account, 0};
    }
};

// The batch `rule` gives for `month` of `year`. Call it inside the write transaction.
int take_batch(store::Database& ledger_db, int year, int month, const BatchRule& rule);

} // namespace morvel::ledger
