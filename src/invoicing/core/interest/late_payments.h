#pragma once
#include "ledger/core/run_progress.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// A customer payment that reached the journal after its invoice's due date.
struct LatePayment {
    qint64 journal_row = 0;  // the payment row's Pocitadlo: the mark goes there
    int customer = 0;
    double invoice = 0;   // the invoice number (Cfa)
    double invoiced = 0;  // Kcs_MD of the invoice row
    double paid = 0;      // Kcs_Dal of the payment row
    QDate due;
    QDate paid_on;
    int days = 0;  // at least 1
    std::array<QString, 4> address;
    // One interest invoice each: the customer number, or for a payment without a customer the
    // minus of its journal row, so that it is billed on its own.
    qint64 invoice_key = 0;
};

// The late payments in the journal of `ledger_db`: credits on the customers' account 311 not yet
// marked as billed, of the listed customers (none: all of them), each with the one invoice row
// of the same account, cost centre, customer and invoice number that has no credit; a payment
// whose invoice row is missing or not unique is left out. Ordered by customer, invoice number
// and journal row. Nullopt when `progress` stopped the reading.
std::optional<QList<LatePayment>> late_payments(store::Database& ledger_db, const QList<int>& customers,
                                                const ledger::RunProgress& progress = {});

} // namespace morvel::invoicing
