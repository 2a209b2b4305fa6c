#pragma once
#include "invoicing/core/interest/late_payments.h"

#include <optional>

namespace morvel::invoicing {

// A late payment as the clerk prices it: a daily rate in per cent of the amount paid or in
// crowns, or waived. Only a priced payment is invoiced; a waived one is marked all the same, so
// that no later run offers it again.
struct InterestItem {
    LatePayment payment;
    std::optional<double> rate_percent;
    std::optional<double> rate_crowns;
    double per_day = 0;
    double total = 0;
    bool waived = false;

    // Carries a rate: drawn apart in the list.
    bool priced() const;
};

QList<InterestItem> interest_items(const QList<LatePayment>& payments);

// "Dosaď" with "%": the daily interest from the rate and the amount paid; the crowns rate goes.
void price_by_percent(InterestItem& item, double percent_a_day);
// "Dosaď" with "Kč": the daily interest is the amount itself; the per-cent rate goes.
void price_by_crowns(InterestItem& item, double crowns_a_day);
// "Stav": a billed item loses its rates and interest and becomes waived; a waived one is billed
// again, without interest until it is priced.
void toggle_waived(InterestItem& item);

enum class InterestOrder { CustomerInvoice, CustomerDays, Days };
void sort_interest_items(QList<InterestItem>& items, InterestOrder order);

// The journal rows to mark once the invoices are made: every waived payment and every one with
// interest. A payment left without interest stays unmarked and comes back in the next run.
QList<qint64> payments_to_mark(const QList<InterestItem>& items);
// The items that go on invoices: those with interest, in customer and invoice order.
QList<InterestItem> items_to_invoice(const QList<InterestItem>& items);

} // namespace morvel::invoicing
