#pragma once
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// Invoice numbers of a stock billing cancellation; a blank bound takes the whole range.
struct StockCancellation {
    int month = 0;
    QString from;  // 1 when blank
    QString to;    // 999999999999 when blank
};

// Makes the month's movements billed under a number within the bounds (ends included) billable
// again, all in one write; returns how many were released. Only month and number decide, so a
// movement that an issued invoice took from stock is released as well. Throws StoreError.
int cancel_stock_billing(store::Database& stock_db, const StockCancellation& cancellation);

// The folders a cancellation of a firm's stock billing touches.
struct StockCancellationFolders {
    QString invoicing;
    QString stock;
    QStringList ledgers;  // the ledger folder, and the main computer's when the ledger is kept there
};

// The cancellation of the firm: the movements are released and the cancelled invoices' rows taken
// out of the provisional journal in one write, so that a new run posts the goods once. Invoices
// whose postings were already transferred into a ledger refuse the whole cancellation with
// StockBillingConflict naming them (nothing is written). Returns the movements released.
int cancel_stock_billing(const StockCancellationFolders& folders, const StockCancellation& cancellation);

// "Byla stornována 1 položka." and its forms for 2-4 and 5 or more; the text for none.
QString cancelled_items_text(int count);

} // namespace morvel::invoicing
