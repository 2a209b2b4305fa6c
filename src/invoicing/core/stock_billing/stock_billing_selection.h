#pragma once
#include "ledger/core/run_progress.h"
#include "platform/date_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace morvel::store {
class Database;
}
namespace morvel::stock {
struct StockControlRecord;
}

namespace morvel::invoicing {

// One stock issue to bill: a movement of the stock folder's Pohyby not yet on any invoice.
struct StockBillingLine {
    qint64 movement = 0;  // the movement's Pocitadlo: the invoice number goes back by it alone
    DateValue date;
    int customer = 0;
    int delivery_point = 0;
    QString name;
    QString unit;
    double quantity = 0;  // positive: the movement's issued quantity
    double price = 0;     // without VAT, a unit
    double vat_percent = 0;
    int group = 0;
};

struct StockBillingFilter {
    int month = 0;
    QList<int> customers;  // none: every customer
};

// The movements of `filter.month` that no invoice covers yet, of the listed customers, whose
// movement code (by its absolute value) and material group the stock control record prepares for
// invoicing; ordered by customer, delivery point, date, name regardless of case, and movement.
// Empty when nothing qualifies; nullopt when `progress` stopped the reading.
std::optional<QList<StockBillingLine>> select_stock_billing(store::Database& stock_db,
                                                            const stock::StockControlRecord& control,
                                                            const StockBillingFilter& filter,
                                                            const ledger::RunProgress& progress = {});

} // namespace morvel::invoicing
