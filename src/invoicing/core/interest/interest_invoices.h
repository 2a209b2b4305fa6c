#pragma once
#include "invoicing/core/interest/interest_items.h"

#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

struct InterestRecord;

// One interest invoice: the priced payments of one customer (or one payment without a customer),
// the postage and the total rounded as the record says.
struct InterestInvoice {
    int customer = 0;
    QString number;
    QList<InterestItem> items;
    double interest = 0;
    double postage = 0;
    double sum = 0;         // S: interest and postage
    double rounded = 0;     // T
    double difference = 0;  // T - S
    // Name, two lines, postcode and town, IČO and DIČ: the address book's, or the payment's own
    // lines for a payment without a customer.
    std::array<QString, 6> recipient;

    bool hasDifference() const;
};

// The invoices of `items` (to invoice, in customer and invoice order), one per grouping key,
// numbered from `first_number` by the record's structure, with its postage and rounding.
QList<InterestInvoice> build_interest_invoices(const QList<InterestItem>& items, const InterestRecord& record,
                                               const QString& first_number);

// The recipients of the invoices: from the ledger's address book for a customer, from the
// payment's address lines without one; a customer not in the book gets an empty block.
void fill_interest_recipients(QList<InterestInvoice>& invoices, store::Database& ledger_db);

// Marks the payments of `rows` in the journal of `ledger_db` as billed, all of them in one write;
// a row no longer there is skipped. Returns how many were marked. Throws StoreError.
int mark_interest_billed(store::Database& ledger_db, const QList<qint64>& rows);

} // namespace morvel::invoicing
