#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"
#include "shared/core/bank_files/payment_order_line.h"

#include <QList>

namespace morvel::bank_files {

// One printed collective order holds this many payments; the last is filled with empty rows.
constexpr int payments_per_printed_order = 13;

// What the payer writes on the bank's form beside the payments.
struct PrintedOrderHeader {
    QString bank;
    QString branch;
    QString payer_account;
    QString payer_bank_code;
    QString due_date;
    QString place_and_date;
};

// The bank's collective payment order form, one per 13 payments, over the dataset "prikazy".
report::Report bank_order_report();
// Lines of no amount are neither printed nor counted.
report::DataSources bank_order_sources(const QList<PaymentOrderLine>& lines, const PrintedOrderHeader& header);

} // namespace morvel::bank_files
