#pragma once
#include "shared/core/bank_files/payment_order_line.h"

#include <QList>
#include <QString>

namespace morvel::bank_files {

// A bank's import refuses an item whose account fails its check digits, and often the whole file
// with it. Throws FileError naming the payer's account and every line of an amount whose account
// fails, all at once, so the user mends them in one go; lines of no amount are never written.
void refuse_failing_accounts(const QString& payer_account, const QList<PaymentOrderLine>& lines);

} // namespace morvel::bank_files
