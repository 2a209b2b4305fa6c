#pragma once
#include "ledger/core/run_progress.h"

#include <QString>
#include <optional>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct LedgerControlRecord;

// An open item of the offset window: all journal rows of one partner, invoice, account and cost
// centre. Its amount is what is offset: the balance on the receivable side, its magnitude on the
// payable side; the user may lower it.
struct OffsetItem {
    int partner = 0;
    double cfa = 0;
    int su = 0, au = 0, st = 0;
    double amount = 0;

    // The fixed-column line of the lists: partner (5), invoice (13), "SU/AU-st" and the amount (15).
    QString line() const;
};

struct OffsetItems {
    std::vector<OffsetItem> receivables;  // the customer's items with a debit balance
    std::vector<OffsetItem> payables;     // the supplier's items with a credit balance
};

// The open items of the customer and the supplier number from the journal's open-item accounts,
// in the order of their lines; nothing when `progress` stops the load.
std::optional<OffsetItems> load_offset_items(store::Database& ledger_db, const LedgerControlRecord& control,
                                             int customer, int supplier, const RunProgress& progress = {});

// The total of a side's chosen items and its text "1 234,50 Kč" (width 15).
double offset_total(const std::vector<OffsetItem>& chosen);
QString offset_total_text(double total);
// "0 položek", "1  položka", "3  položky", "5  položek".
QString offset_count_text(int count);
// Both sides are equal and not zero.
bool offset_can_post(double receivables, double payables);

// "Dorovnat": the amount lowered by the excess of its side, when the side is the greater one and
// something of the line is left; nothing otherwise.
std::optional<double> offset_amount_levelled(double amount, double difference);
// A changed amount may only lower the line.
bool offset_amount_allowed(double opening, double changed);
inline QString offset_amount_too_high_text() {
    return QStringLiteral("Opravená částka je větší než částka původni - nepřípustné !!!");
}

} // namespace morvel::ledger
