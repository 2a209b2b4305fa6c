#pragma once
#include "invoicing/core/payments/payment_order_lines.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::invoicing {

// What heads the breakdown of an order's items.
struct BreakdownHeader {
    ledger::FirmSetup firm;
    int firm_year = 0;
    QString due_date;   // blank: the title names no date
    QString bank_line;  // the bank and the account paid from
    QDateTime printed;
};

// "rozpis položek" (TForm31): the items grouped 13 to an order as the printed order has them,
// with the order sums and the total.
report::Report payment_breakdown_report();
report::DataSources payment_breakdown_sources(const QList<OrderLine>& lines, const BreakdownHeader& header);

} // namespace morvel::invoicing
