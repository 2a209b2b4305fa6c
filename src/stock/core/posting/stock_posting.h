#pragma once
#include "ledger/core/posting/journal_posting.h"
#include "stock/core/posting/posting_lines.h"

namespace morvel::stock {

// The refusal of a closed month ("Mesic 03/2026 je v účetnictví uzavřený, ...").
QString stock_closed_month_text(int month, int year);

struct StockPostingOutcome {
    ledger::PostingResult result;  // the rows written and the batch; a refusal's message
    QStringList missing;           // rules missing when the lines were computed again in the write
};

// Posts the month into the journal of `ledger_folder`: the lines computed from the stock folder's
// movements inside the write, netted against this program's earlier rows of the month, appended
// under the month's highest batch + 1, and that batch written into the month's movements that had
// none. The journal rows and the movements' batch commit together or not at all.
StockPostingOutcome post_stock_month(store::Database& stock_db, const QString& ledger_folder,
                                     const StockPostingInput& in,
                                     std::optional<store::Database::LockWait> lock_wait = std::nullopt);

} // namespace morvel::stock
