#pragma once
#include "invoicing/core/payments/payment_item.h"

#include <QList>
#include <array>
#include <optional>

namespace morvel::invoicing {

// The limits of the bulk marking as typed, each pair inclusive; a blank bound is open.
struct MarkingLimits {
    enum Entry { OrderFrom, OrderTo, DueFrom, DueTo, RemainderFrom, RemainderTo, SupplierFrom, SupplierTo, PayAtMost };
    std::array<QString, 9> entries;  // by Entry; due dates as DDMMYY
};

struct MarkingFault {
    QString message;
    MarkingLimits::Entry entry;
};

// "Nezadali jste žádné omezení." or a due date that is no date.
std::optional<MarkingFault> marking_fault(const MarkingLimits& limits);

// Every item within the limits is paid whole, or at most "Uhradit" when that is less; the order
// number limit takes only the firm year's items. Others keep their amount.
void mark_items(QList<PaymentItem>& items, const MarkingLimits& limits, int firm_year);

} // namespace morvel::invoicing
