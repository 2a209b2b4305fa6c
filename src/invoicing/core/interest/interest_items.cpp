#include "invoicing/core/interest/interest_items.h"

#include "invoicing/core/interest/late_interest.h"

#include <algorithm>
#include <cmath>

namespace morvel::invoicing {

namespace {

bool no_interest(double x) { return std::fabs(x) <= 0.001; }

bool by_customer_invoice(const InterestItem& a, const InterestItem& b) {
    if (a.payment.customer != b.payment.customer) return a.payment.customer < b.payment.customer;
    if (a.payment.invoice != b.payment.invoice) return a.payment.invoice < b.payment.invoice;
    return a.payment.journal_row < b.payment.journal_row;
}

} // namespace

bool InterestItem::priced() const {
    return (rate_percent && !no_interest(*rate_percent)) || (rate_crowns && !no_interest(*rate_crowns));
}

QList<InterestItem> interest_items(const QList<LatePayment>& payments) {
    QList<InterestItem> items;
    for (const LatePayment& p : payments) items << InterestItem{p, {}, {}, 0, 0, false};
    return items;
}

void price_by_percent(InterestItem& item, double percent_a_day) {
    item.rate_crowns.reset();
    item.rate_percent = percent_a_day;
    item.per_day = daily_interest(percent_a_day, item.payment.paid);
    item.total = interest_for_days(item.payment.days, item.per_day);
    item.waived = false;
}

void price_by_crowns(InterestItem& item, double crowns_a_day) {
    item.rate_percent.reset();
    item.rate_crowns = crowns_a_day;
    item.per_day = crowns_a_day;
    item.total = interest_for_days(item.payment.days, item.per_day);
    item.waived = false;
}

void toggle_waived(InterestItem& item) {
    if (!item.waived) {
        item.rate_percent.reset();
        item.rate_crowns.reset();
        item.per_day = 0;
        item.total = 0;
    }
    item.waived = !item.waived;
}

void sort_interest_items(QList<InterestItem>& items, InterestOrder order) {
    switch (order) {
    case InterestOrder::CustomerInvoice: std::stable_sort(items.begin(), items.end(), by_customer_invoice); break;
    case InterestOrder::CustomerDays:
        std::stable_sort(items.begin(), items.end(), [](const InterestItem& a, const InterestItem& b) {
            if (a.payment.customer != b.payment.customer) return a.payment.customer < b.payment.customer;
            if (a.payment.days != b.payment.days) return a.payment.days < b.payment.days;
            return by_customer_invoice(a, b);
        });
        break;
    case InterestOrder::Days:
        std::stable_sort(items.begin(), items.end(), [](const InterestItem& a, const InterestItem& b) {
            if (a.payment.days != b.payment.days) return a.payment.days < b.payment.days;
            return by_customer_invoice(a, b);
        });
        break;
    }
}

QList<qint64> payments_to_mark(const QList<InterestItem>& items) {
    QList<qint64> rows;
    for (const InterestItem& item : items)
        if (item.waived || !no_interest(item.total)) rows << item.payment.journal_row;
    return rows;
}

QList<InterestItem> items_to_invoice(const QList<InterestItem>& items) {
    QList<InterestItem> billed;
    for (const InterestItem& item : items)
        if (!item.waived && !no_interest(item.total)) billed << item;
    std::stable_sort(billed.begin(), billed.end(), by_customer_invoice);
    return billed;
}

} // namespace morvel::invoicing
