/*
 * Turns the items selected for payment into the lines of a payment order. merge_order_lines builds
 * a line of fixed-width fields per item and adds up those with the same key; sort_order_lines can
 * then reorder the result, and bank_file_lines passes on its payment part in whatever order the
 * list has by then. Amounts are whole hellers from the merge onwards.
 */
#include "invoicing/core/payments/payment_order_lines.h"

#include "shared/core/bank_files/bank_file_fields.h"

#include <algorithm>
#include <cmath>

namespace morvel::invoicing {

namespace {

QString zero4(int n) { return QString::number(n).rightJustified(4, QLatin1Char('0')); }
// Cuts first and strips after, so spaces that the cut leaves at the end go too.
QString trailing_cut(const QString& text, int width) {
    QString cut = text.left(width);
    while (cut.endsWith(QLatin1Char(' '))) cut.chop(1);
    return cut;
}

OrderLine line_of(const PaymentItem& item) {
    OrderLine line;
    line.payment.bank_code = zero4(item.bank_code);
    line.payment.account = bank_files::space_padded(item.account, 20);
    line.payment.variable_symbol = bank_files::space_padded(item.variable_symbol, 10);
    line.payment.constant_symbol = zero4(item.constant_symbol);
    line.payment.specific_symbol = bank_files::space_padded(item.specific_symbol, 10);
    // Two texts of up to 20 characters and the 3 of " - " make at most 43, so the padding fills
    // the field without losing text.
    line.payment.payee_text =
        bank_files::space_padded(trailing_cut(item.address[0], 20) + QStringLiteral(" - ") + trailing_cut(item.purpose, 20), 43);
    // Year 2026 and order 57 give "2026000057"; the leading zeros let a plain text comparison sort
    // by year, then number.
    line.book_order = QString::number(item.year).rightJustified(4, QLatin1Char('0')) +
                      QString::number(item.order).rightJustified(6, QLatin1Char('0'));
    return line;
}

} // namespace

// The fields are padded before they are joined (4 + 20 + 10 + 4 + 10), so characters of one cannot
// pass for those of its neighbour.
QString OrderLine::key() const {
    return payment.bank_code + payment.account + payment.variable_symbol + payment.constant_symbol +
           payment.specific_symbol;
}

QList<OrderLine> merge_order_lines(const QList<PaymentItem>& items) {
    QList<OrderLine> lines;
    for (const PaymentItem& item : items) {
        if (!item.selected()) continue;
        OrderLine line = line_of(item);
        const QString key = line.key();
        // The list stays in ascending key order throughout, so the first key not below the new one
        // is either its match or the place to insert it.
        auto at = std::find_if(lines.begin(), lines.end(), [&](const OrderLine& l) { return l.key() >= key; });
        // Rounds each item before adding: 19.99 * 100 can come out just under 1999, and cutting it
        // off would lose a heller. Negative amounts lower the line, so 500.00 and -120.00 merge to
        // 38000.
        const std::int64_t hellers = std::llround(item.to_pay * 100);
        if (at != lines.end() && at->key() == key) {
            at->payment.hellers += hellers;
            continue;
        }
        line.payment.hellers = hellers;
        lines.insert(at, line);
    }
    return lines;
}

void sort_order_lines(QList<OrderLine>& lines, OrderLineSort by) {
    std::stable_sort(lines.begin(), lines.end(), [by](const OrderLine& a, const OrderLine& b) {
        switch (by) {
        case OrderLineSort::BankAndAccount:
            // Joining the two texts sorts by bank first because the bank code is padded to 4
            // digits.
            return a.payment.bank_code + a.payment.account < b.payment.bank_code + b.payment.account;
        case OrderLineSort::Amount:
            return a.payment.hellers < b.payment.hellers;
        case OrderLineSort::BookOrder:
            return a.book_order < b.book_order;
        }
        return false;
    });
}

std::int64_t order_total_hellers(const QList<OrderLine>& lines) {
    std::int64_t total = 0;
    for (const OrderLine& line : lines) total += line.payment.hellers;
    return total;
}

QList<bank_files::PaymentOrderLine> bank_file_lines(const QList<OrderLine>& lines) {
    QList<bank_files::PaymentOrderLine> out;
    for (const OrderLine& line : lines) out << line.payment;
    return out;
}

} // namespace morvel::invoicing
