#pragma once
#include "invoicing/core/stock_billing/stock_invoices.h"

#include <QHash>
#include <QPair>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// Each invoice's recipient from the ledger's address book; a customer not there keeps an empty
// block.
void fill_stock_recipients(QList<StockInvoice>& invoices, store::Database& ledger_db);

// The texts of the delivery points the invoices bill, from the invoicing folder's Odb_mist.
QHash<QPair<int, int>, QString> stock_delivery_points(const QList<StockInvoice>& invoices,
                                                      store::Database& invoicing_db);

} // namespace morvel::invoicing
