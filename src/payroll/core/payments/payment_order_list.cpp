#include "payroll/core/payments/payment_order_list.h"

#include "shared/core/bank_files/bank_file_fields.h"

#include <algorithm>

namespace morvel::payroll {

using bank_files::PaymentOrderLine;
using bank_files::space_padded;

QString PaymentOrderList::key(const PaymentOrderLine& p) {
    return space_padded(p.bank_code, 4) + space_padded(p.account, 20) + space_padded(p.variable_symbol, 10) +
           space_padded(p.constant_symbol, 4) + space_padded(p.specific_symbol, 10);
}

void PaymentOrderList::add(const PaymentOrderLine& payment) {
    if (payment.hellers == 0) return;
    const QString own = key(payment);
    auto at = std::lower_bound(lines_.begin(), lines_.end(), own,
                               [](const PaymentOrderLine& line, const QString& k) { return key(line) < k; });
    if (at != lines_.end() && key(*at) == own)
        at->hellers += payment.hellers;
    else
        lines_.insert(at, payment);
}

std::int64_t PaymentOrderList::total_hellers() const {
    std::int64_t sum = 0;
    for (const PaymentOrderLine& line : lines_) sum += line.hellers;
    return sum;
}

QList<bank_files::PaymentOrderLine> sorted_by_amount(QList<bank_files::PaymentOrderLine> lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const bank_files::PaymentOrderLine& a, const bank_files::PaymentOrderLine& b) { return a.hellers < b.hellers; });
    return lines;
}

} // namespace morvel::payroll
