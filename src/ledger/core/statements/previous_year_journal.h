#pragma once
#include <QString>
#include <memory>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The previous year's ledger folder opened for reading only, its file name bound, never spliced
// into a statement; null when the folder holds no journal. Throws StoreError when it cannot be read.
std::unique_ptr<store::Database> open_previous_journal(const QString& ledger_folder);

} // namespace morvel::ledger
