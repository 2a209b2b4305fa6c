#pragma once
#include "invoicing/core/control/stock_invoicing_record.h"
#include "invoicing/core/stock_billing/stock_invoices.h"
#include "ledger/core/posting/journal_row.h"

#include <stdexcept>

namespace morvel::invoicing {

// A movement of the run was billed by another run since it was selected: nothing was written.
class StockBillingConflict : public std::runtime_error {
public:
    explicit StockBillingConflict(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct StockBillingWrite {
    QString invoicing_folder;
    QString stock_folder;
    QList<StockInvoice> invoices;
    QList<ledger::JournalRow> rows;  // the provisional postings; none when the run does not post
    StockInvoicingRecord record;     // the settings to keep, with the number the next run starts from
};

// Writes a confirmed run under the lock invoice numbers are given under: the provisional rows
// and each billed movement's invoice number (by its counter, so a movement added since the
// selection stays unbilled) in one transaction, then the control record. A movement that
// another run billed meanwhile refuses the whole run with StockBillingConflict. Returns the
// counters of the provisional rows; throws StoreError or FileError.
QList<qint64> write_stock_billing(const StockBillingWrite& run);

} // namespace morvel::invoicing
