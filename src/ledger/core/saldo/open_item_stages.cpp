/*
 * Removes rows that a saldokonto output should not show, working on a vector in memory. The
 * invoice and partner stages sort row positions, collect runs with an equal key and drop whole
 * runs; the matching stage compares neighbours in such an order and drops pairs. The rows
 * themselves are never sorted: flags are set by position and keep_marked then rebuilds the vector,
 * so the survivors stay in their incoming order.
 */
#include "ledger/core/saldo/open_item_stages.h"

#include "shared/core/amounts.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace morvel::ledger {

namespace {

constexpr double kTolerance = 0.001;

// Row positions sorted by `key`, the journal order breaking ties.
template <typename Key> std::vector<size_t> order_by(const std::vector<SaldoRow>& rows, Key key) {
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(rows[a]) < key(rows[b]); });
    return order;
}

// A true flag means the row goes. There must be a flag for each row, and the kept rows are moved
// out, so pointers into the old vector are dead afterwards.
void keep_marked(std::vector<SaldoRow>& rows, const std::vector<bool>& dropped) {
    std::vector<SaldoRow> kept;
    kept.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        if (!dropped[i]) kept.push_back(std::move(rows[i]));
    rows = std::move(kept);
}

// Walks `order` in runs of rows with an equal `group` key and drops a whole run when `drop` says so.
template <typename Group, typename Drop>
void drop_groups(std::vector<SaldoRow>& rows, const std::vector<size_t>& order, Group group, Drop drop) {
    std::vector<bool> dropped(rows.size(), false);
    size_t start = 0;
    while (start < order.size()) {
        size_t end = start + 1;
        while (end < order.size() && group(rows[order[end]]) == group(rows[order[start]])) ++end;
        // The pointers stay good because nothing is moved until the last run has been judged.
        std::vector<const SaldoRow*> members;
        for (size_t i = start; i < end; ++i) members.push_back(&rows[order[i]]);
        if (drop(members))
            for (size_t i = start; i < end; ++i) dropped[order[i]] = true;
        start = end;
    }
    keep_marked(rows, dropped);
}

bool is_open_filter(Settlement s) {
    return s == Settlement::OpenWithMatched || s == Settlement::OpenWithoutMatched;
}

} // namespace

void drop_settled_invoices(std::vector<SaldoRow>& rows, const SaldoChoice& choice) {
    const auto settlement = settlement_in_use(choice);
    if (choice.output == SaldoOutput::AccountingList) return;
    if (settlement == Settlement::All) return;
    // Rounding joins invoice numbers that differ in small decimals: 2026003.1 and 2026003.2 both
    // give 2026003.
    const auto key = [](const SaldoRow& r) { return std::tuple(r.su, r.au, r.partner, std::llround(r.cfa)); };
    const auto order = order_by(rows, [&](const SaldoRow& r) { return std::tuple(key(r), r.cfa, !r.invoice); });
    drop_groups(rows, order, key, [&](const std::vector<const SaldoRow*>& invoice) {
        AmountSum debit, credit;
        for (const SaldoRow* r : invoice) {
            debit.add(r->md);
            credit.add(r->dal);
        }
        const double d = std::fabs(debit.value() - credit.value());
        if (!settlement) return d < kTolerance;  // the list of debts and receivables
        // With debit 1000 and credit 1000 the difference is 0: the open filters drop the invoice,
        // the settled one keeps it. With credit 600 it is the other way round.
        return is_open_filter(*settlement) ? d <= kTolerance : d >= kTolerance;
    });
}

void drop_matched_items(std::vector<SaldoRow>& rows, const SaldoChoice& choice) {
    const auto settlement = settlement_in_use(choice);
    if (choice.output == SaldoOutput::AccountingList) return;
    // An empty settlement passes, so the list of debts and receivables is matched too.
    if (settlement && settlement != Settlement::OpenWithoutMatched) return;
    const auto order = order_by(rows, [](const SaldoRow& r) {
        return std::tuple(r.received ? 0 : 1, r.su, r.au, r.partner, r.cfa, r.amount);
    });
    std::vector<bool> dropped(rows.size(), false);
    const SaldoRow* previous = nullptr;
    size_t previous_at = 0;
    for (const size_t at : order) {
        const SaldoRow& r = rows[at];
        if (previous && previous->su == r.su && previous->au == r.au && previous->partner == r.partner &&
            previous->received == r.received && std::fabs(previous->cfa - r.cfa) <= kTolerance &&
            std::fabs(previous->amount - r.amount) <= kTolerance && previous->invoice != r.invoice) {
            dropped[previous_at] = dropped[at] = true;
            // Forgetting the row keeps it out of a second pair: of an invoice and two payments of
            // 100 that follow it, the second payment stays.
            previous = nullptr;
            continue;
        }
        previous = &r;
        previous_at = at;
    }
    keep_marked(rows, dropped);
}

void drop_settled_partners(std::vector<SaldoRow>& rows) {
    // The direction is part of the key, so a partner owing 500 and owed 500 is not netted out.
    const auto key = [](const SaldoRow& r) { return std::tuple(r.partner, r.received ? 0 : 1); };
    const auto order = order_by(rows, [&](const SaldoRow& r) { return std::tuple(key(r), r.cfa, !r.invoice); });
    drop_groups(rows, order, key, [](const std::vector<const SaldoRow*>& group) {
        AmountSum balance;
        for (const SaldoRow* r : group) balance.add(r->invoiced() - r->paid());
        return std::fabs(balance.value()) < kTolerance;
    });
}

} // namespace morvel::ledger
