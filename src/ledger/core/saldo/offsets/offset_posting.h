#pragma once
#include "ledger/core/posting/journal_posting.h"
#include "ledger/core/saldo/offsets/offset_items.h"

#include <array>

namespace morvel::ledger {

// The posting of an offset as the window holds it.
struct OffsetRequest {
    QString month, document;  // as typed
    DateValue date;
    int year = 0;
    std::vector<OffsetItem> receivables, payables;  // the chosen lines, in list order
    std::array<QString, 4> customer_address, supplier_address;  // the window's address panels
};

struct OffsetOutcome {
    enum class Field { None, Month, Document };
    Field field = Field::None;  // where the user's entry was refused
    PostingResult posting;
    QString message() const { return posting.message; }
};

// Credits every chosen receivable and debits every chosen payable under one document: all rows or
// none, the month's batch taken inside the write. Refuses a blank or impossible month, a closed
// one, a blank document and sides that differ.
OffsetOutcome post_offset(store::Database& ledger_db, const LedgerControlRecord& control, const OffsetRequest& request);

inline QString offset_posted_text() { return QStringLiteral("Zápočet byl zaúčtován."); }

} // namespace morvel::ledger
