#pragma once
#include "ledger/core/books/book_runs.h"
#include "ledger/core/outputs/universal_output_entries.h"

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct FirmSetup;

// The itemised ("Položkový") or summary ("Sumární") universal output over the journal of `year`:
// its form and its lines, read from the journal as the pages are laid out. Throws ActionError
// when a limit box does not hold a number.
PreparedBook universal_output_book(store::Database& db, const FirmSetup& firm, int year,
                                   const UniversalEntries& entries, bool itemised);

// The summary's column slot (0-3 from the left) of each subtotal level 1-4, -1 where its box is
// blank: the filled levels stand from the left, the outermost first.
std::array<int, 4> summary_slots(const UniversalEntries& entries);

} // namespace morvel::ledger
