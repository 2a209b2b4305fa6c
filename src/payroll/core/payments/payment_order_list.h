#pragma once
#include "shared/core/bank_files/payment_order_line.h"

#include <QList>
#include <QString>

namespace morvel::payroll {

// The payments of a payroll order, kept in the order of their key (bank code, account and the
// three symbols in their fixed widths); an amount for a key already present is added to it, so
// every creditor is paid once.
class PaymentOrderList {
public:
    // Amounts whose absolute value is below a tenth of a haller are left out.
    void add(const bank_files::PaymentOrderLine& payment);

    const QList<bank_files::PaymentOrderLine>& lines() const { return lines_; }
    std::int64_t total_hellers() const;

    // "0710" + the account in 20 characters + the symbols in 10, 4 and 10.
    static QString key(const bank_files::PaymentOrderLine& payment);

private:
    QList<bank_files::PaymentOrderLine> lines_;
};

// The payments from the smallest amount up; equal amounts keep their order.
QList<bank_files::PaymentOrderLine> sorted_by_amount(QList<bank_files::PaymentOrderLine> lines);

} // namespace morvel::payroll
