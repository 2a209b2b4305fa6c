#pragma once
#include "ledger/core/posting/journal_posting.h"
#include "ledger/core/saldo/balancing/balancing_entry.h"
#include "ledger/core/saldo/saldo_row.h"

#include <array>
#include <vector>

namespace morvel::ledger {

inline const QString balancing_text = QStringLiteral("dorovnání saldokonta");

// A checked entry of "Dorovnání saldokonta" as numbers.
struct BalancingRequest {
    int su = -1, au = -1;  // -1: any
    double max_difference = 0;
    int year = 0, month = 0;
    int counter_su = 0, counter_au = 0, centre = 0, output = 0;
    qint64 document = 0;
    DateValue date;

    static BalancingRequest from(const BalancingEntry& entry, int year);
};

// An open item (Su, Au, St, partner, invoice number) whose residue the run clears.
struct BalancingItem {
    int su = 0, au = 0, st = 0, partner = 0;
    double cfa = 0;
    double balance = 0;  // debit - credit, to the haller
    std::array<QString, 4> address;  // of the item's last row
};

// The items of the chosen accounts whose balance lies above 0.001 and not above the maximum
// difference (within 0.001), in the order of the saldokonto rows.
std::vector<BalancingItem> balancing_items(const std::vector<SaldoRow>& rows, const BalancingRequest& request);

// One row per item that brings it to zero (a supplier item on the debit side, any other on the
// credit side) and the counter row on the cost or revenue account that balances them.
QList<JournalRow> balancing_rows(const std::vector<BalancingItem>& items, const BalancingRequest& request,
                                 const LedgerControlRecord& control);

struct BalancingOutcome {
    PostingResult posting;
    int rows = 0;  // the counter row included; 0: no item qualified and nothing was written
    double debit = 0, credit = 0;
    // "Převedených položek …" with the control sums.
    QString message() const;
};

// Finds the items and posts their rows in one write: the items are read from the journal inside
// it, so a repeated run finds them balanced, and the rows land whole or not at all.
BalancingOutcome post_balancing(store::Database& ledger_db, const LedgerControlRecord& control,
                                const BalancingRequest& request);

// "V saldokontu nebyla nalezena žádná položka" / "odpovídající zadaným parametrům."
QString no_balancing_item_text();

} // namespace morvel::ledger
