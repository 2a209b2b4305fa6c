#include "invoicing/core/payments/bulk_marking.h"

#include "shared/core/dates.h"
#include "shared/core/text_format.h"

namespace morvel::invoicing {

namespace {

using E = MarkingLimits::Entry;

bool blank_entry(const QString& text) { return text.trimmed().isEmpty(); }

struct Range {
    bool used;
    double low, high;
};

// A pair of entries is used when either is filled; its blank side takes the open bound.
Range range_of(const MarkingLimits& l, E from, E to, double low, double high, bool always,
               double (*read)(const QString&)) {
    const QString& a = l.entries[from];
    const QString& b = l.entries[to];
    return {always || !blank_entry(a) || !blank_entry(b), blank_entry(a) ? low : read(a.trimmed()),
            blank_entry(b) ? high : read(b.trimmed())};
}

double number_of(const QString& text) { return parse_amount(text); }
double date_key_of(const QString& ddmmyy) { return ddmmyy_to_number(ddmmyy); }

int due_key(const DateValue& due) {
    const QDate d = due.isNull() ? QDate(1899, 12, 30) : due.date();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

} // namespace

std::optional<MarkingFault> marking_fault(const MarkingLimits& limits) {
    bool any = false;
    for (const QString& entry : limits.entries) any = any || !blank_entry(entry);
    if (!any) return MarkingFault{QStringLiteral("Nezadali jste žádné omezení."), E::OrderFrom};
    for (E entry : {E::DueFrom, E::DueTo}) {
        const QString& text = limits.entries[entry];
        if (!blank_entry(text) && !is_valid_ddmmyy(text.trimmed()))
            return MarkingFault{QStringLiteral("Datum splatnosti nemá správnou strukturu."), entry};
    }
    return std::nullopt;
}

void mark_items(QList<PaymentItem>& items, const MarkingLimits& l, int firm_year) {
    const Range order = range_of(l, E::OrderFrom, E::OrderTo, 1, 999999, false, number_of);
    const Range due = range_of(l, E::DueFrom, E::DueTo, 1, 99999999, false, date_key_of);
    const Range remainder = range_of(l, E::RemainderFrom, E::RemainderTo, 0, 999999999999.0, false, number_of);
    const Range supplier = range_of(l, E::SupplierFrom, E::SupplierTo, 0, 999999, true, number_of);
    const bool at_most = !blank_entry(l.entries[E::PayAtMost]);
    const double most = at_most ? parse_amount(l.entries[E::PayAtMost]) : 0;
    for (PaymentItem& item : items) {
        if (order.used && (item.year != firm_year || item.order < order.low || item.order > order.high)) continue;
        if (due.used && (due_key(item.due) < due.low || due_key(item.due) > due.high)) continue;
        if (remainder.used && (item.remainder < remainder.low - 0.001 || item.remainder > remainder.high + 0.001)) continue;
        if (item.supplier < supplier.low || item.supplier > supplier.high) continue;
        item.to_pay = at_most && most <= item.remainder - 0.001 ? most : item.remainder;
    }
}

} // namespace morvel::invoicing
