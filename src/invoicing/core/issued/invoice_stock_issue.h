#pragma once
#include "invoicing/core/issued/issued_invoice.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/movements/movement_writer.h"

#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// The stock issue of the lines an invoice took from stock.
struct StockIssueLine {
    int line = 0;  // 0-based item line
    qint64 card = 0;
    stock::MovementRequest request;  // month set when written
};

struct StockIssuePlan {
    QList<StockIssueLine> lines;
    QStringList faults;  // Czech, one a line; nothing is written while there are any
    bool empty() const { return lines.isEmpty(); }
};

// Checks every line that holds a stock key against the stock folder before anything is written:
// a broken key, a card no longer in the price list or a movement type that is not an issue.
StockIssuePlan plan_stock_issue(const QString& stock_folder, const stock::StockControlRecord& control,
                                const IssuedInvoice& invoice);

// The issue as work inside the provisional posting's transaction: cards and movements of the
// stock folder land together with the posting rows or not at all.
LinkedWork stock_issue_work(const QString& stock_folder, const stock::StockControlRecord& control,
                            const StockIssuePlan& plan, int month);

// The issue in a transaction of its own (an invoice that is not posted).
void issue_from_stock(const QString& stock_folder, const stock::StockControlRecord& control,
                      const StockIssuePlan& plan, int month);

// The month of the movements of an invoice that the posting dialog has not given one: the
// month of the taxable date.
int month_without_posting(const IssuedInvoice& invoice, int last_chosen_month);

} // namespace morvel::invoicing
