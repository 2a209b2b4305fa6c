/*
 * Chooses the customers' invoice rows for the letters and works out what is still unpaid on each.
 * A first pass totals invoiced and paid amounts per invoice; a second walks the same rows in order
 * and spreads each invoice's payments over its rows. Both passes share the map of sums, whose
 * allocated part grows during the second, so the order of the rows decides which row counts as
 * paid.
 */
#include "ledger/core/saldo/letters/partner_letters.h"

#include "shared/core/amounts.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <tuple>

namespace morvel::ledger {

namespace {

using InvoiceKey = std::tuple<int, int, int, qint64>;  // Su, Au, partner, invoice number in hundredths

struct InvoiceSums {
    AmountSum invoiced, paid, allocated;
};

InvoiceKey key_of(const SaldoRow& r) {
    return {r.su, r.au, r.partner, qint64(round_to(2, false, r.cfa) * 100)};
}

// A date as the number yyyymmdd; a missing date is 30.12.1899.
int date_number(DateValue d) {
    const QDate date = d.isNull() ? QDate(1899, 12, 30) : d.date();
    return date.year() * 10000 + date.month() * 100 + date.day();
}

bool in_range(const SaldoRow& r, const PartnerLetterRequest& q) {
    if (r.partner < q.partner_from || r.partner > q.partner_to) return false;
    if (q.kind == LetterKind::Confirmation) {
        // Earlier years count in full and the request's year up to its month: for 6/2023, a row of
        // 12/2022 is in and one of 7/2023 is out.
        if (r.year != q.year) return r.year < q.year;
        return r.month <= q.month;
    }
    if (!q.address_filter.isEmpty() && r.partner == 0 &&
        !r.address[0].toUpper().contains(q.address_filter.toUpper()))
        return false;
    return r.year <= q.year;
}

bool excluded(const SaldoRow& r, const PartnerLetterRequest& q) {
    for (const ExcludedAccount& e : q.excluded)
        if (e.matches(r)) return true;
    return false;
}

} // namespace

std::vector<LetterRow> select_letter_rows(const std::vector<SaldoRow>& rows, const PartnerLetterRequest& q) {
    std::map<InvoiceKey, InvoiceSums> sums;
    for (const SaldoRow& r : rows) {
        // Excluded accounts and rows that are not invoices are still summed here; they are dropped
        // in the second pass, where the letter's rows are picked.
        if (r.received || !in_range(r, q)) continue;
        InvoiceSums& s = sums[key_of(r)];
        s.invoiced.add(r.invoiced());
        s.paid.add(r.paid());
    }
    const int due_by = date_number(q.due_by);
    std::vector<LetterRow> letters;
    for (const SaldoRow& r : rows) {
        if (r.received || !r.invoice || !in_range(r, q) || excluded(r, q)) continue;
        if (q.kind == LetterKind::Reminder && date_number(r.due) > due_by) continue;
        InvoiceSums& s = sums[key_of(r)];
        const double invoiced = round_to(2, false, s.invoiced.value());
        const double paid = round_to(2, false, s.paid.value());
        if (sum_amounts({invoiced, -paid}) < 0.001) continue;
        const double available = sum_amounts({paid, -s.allocated.value()});
        // A negative row (a credit note) takes no payment: it lowers what is open by itself.
        const double covered = std::max(0.0, std::min(available, r.amount));
        // With rows of 1000 and 500 and 1200 paid in all, the first row is covered by 1000 and
        // lists 0 remaining; the second gets the last 200 and lists 300.
        s.allocated.add(covered);
        letters.push_back(
            {r.partner, r.cfa, r.issued, r.due, r.amount, sum_amounts({r.amount, -covered}), r.su, r.au, r.address});
    }
    return letters;
}

} // namespace morvel::ledger
