#pragma once
#include "ledger/core/run_progress.h"

#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The address repair of the open items (TForm12): journal rows with a partner number get the
// four address lines of that partner's first row in the address book. Rows of partners missing
// from the book stay as they are. `partner` limits the repair to one partner; every change is
// one transaction. Gives the number of rows repaired.
int repair_journal_addresses(store::Database& ledger, std::optional<int> partner,
                             const ledger::RunProgress& progress = {});

QString address_repair_message(int count);

} // namespace morvel::service
