#pragma once
#include "invoicing/core/payments/payment_item.h"
#include "shared/core/bank_files/payment_order_line.h"

#include <QList>

namespace morvel::invoicing {

// One line of the payment order: the payments of one payee with one set of symbols, merged.
struct OrderLine {
    bank_files::PaymentOrderLine payment;
    QString book_order;  // year (4) and order number (6) of the first item merged in

    // The payee and symbols as one text of 48 characters, compared character by character.
    QString key() const;
};

// The selected items merged by payee and symbols in ascending key order; the first item of a
// key gives the line its order number and payee text.
QList<OrderLine> merge_order_lines(const QList<PaymentItem>& items);

enum class OrderLineSort { BankAndAccount, Amount, BookOrder };
// Reorders the lines keeping equal ones in their order.
void sort_order_lines(QList<OrderLine>& lines, OrderLineSort by);

std::int64_t order_total_hellers(const QList<OrderLine>& lines);
QList<bank_files::PaymentOrderLine> bank_file_lines(const QList<OrderLine>& lines);

} // namespace morvel::invoicing
