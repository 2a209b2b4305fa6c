#pragma once
#include "shared/core/bank_files/payment_order_line.h"

#include <QList>
#include <QString>

namespace morvel::payroll {

// What the savings bank charges for spreading the collecting account's items: a fee an item
// paid inside the bank and another for an item to another bank.
struct CollectingFees {
    int inside = 0;
    int other = 0;
    std::int64_t inside_hellers = 0;
    std::int64_t other_hellers = 0;
    std::int64_t hellers() const { return inside_hellers + other_hellers; }
};
// A fee as typed ("2,50"); text that is no number is no fee.
double typed_fee(const QString& typed);
// `fee_inside` and `fee_other` as typed ("2,50"); text that is no number is no fee.
CollectingFees collecting_fees(const QList<bank_files::PaymentOrderLine>& collecting, const QString& fee_inside,
                               const QString& fee_other);

// The payment to the collecting account (bank 0800), or -1 when the order has none.
qsizetype collecting_payment_index(const QList<bank_files::PaymentOrderLine>& payments, const QString& collecting_account);

// How the fees are paid: added to the collecting payment, as a payment of their own right after
// it, or not at all.
enum class FeeVariant { Raise = 1, Separate, Leave };
QList<bank_files::PaymentOrderLine> with_collecting_fees(QList<bank_files::PaymentOrderLine> payments, qsizetype index,
                                                         std::int64_t fee_hellers, FeeVariant variant);

// "1 položka po 2,50 Kč/pol." and the like.
QString items_at_fee(int count, const QString& fee);

} // namespace morvel::payroll
