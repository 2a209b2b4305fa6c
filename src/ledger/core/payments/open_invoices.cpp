/*
 * Builds the list of unsettled invoices from the journal, then filters and sorts it in memory. The
 * load reads the rows ordered by invoice key and sums them until the key changes, so the query's
 * ORDER BY and `InvoiceKey` must name the same columns. An invoice enters the list only when its
 * invoiced and paid sums differ, and its direction and remainder are worked out at that moment.
 * `passes` and `sort_open_invoices` work on the finished list and never go back to the journal.
 */
#include "ledger/core/payments/open_invoices.h"

#include "ledger/core/saldo/saldo_row.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace morvel::ledger {

namespace {

struct InvoiceKey {
    int su = 0, au = 0, st = 0, partner = 0;
    // Rounded so that equality is exact; two readings of a number as a double need not compare
    // equal.
    qint64 cfa = 0; // the invoice number as a whole number
    friend bool operator==(const InvoiceKey&, const InvoiceKey&) = default;
};

// The invoice being summed: sums and dates cleared after each invoice.
struct Running {
    AmountSum invoiced, paid;
    DateValue issued, due;
    bool any = false;
};

DateValue date_at(const store::Query& q, int column) {
    const QVariant v = q.value(column);
    return v.isNull() ? DateValue() : DateValue::fromDate(v.toDate());
}

} // namespace

std::vector<OpenInvoice> load_open_invoices(store::Database& db, const LedgerControlRecord& control,
                                            const std::function<bool(int, int)>& progress) {
    std::vector<OpenInvoice> list;
    const QList<int> accounts = open_item_accounts(control);
    // Without open-item accounts the IN list would have no marks, so the journal is not asked at
    // all.
    if (accounts.isEmpty()) return list;
    QVariantList params;
    QStringList marks;
    for (const int a : accounts) {
        params << a;
        marks << QStringLiteral("?");
    }
    const QString where = QStringLiteral("Su <> 0 AND Su IN (%1)").arg(marks.join(QLatin1Char(',')));
    const int total =
        progress ? db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(journal_table_name, where), params)
                       .toInt()
                 : 0;
    store::Query q = db.query(QStringLiteral("SELECT Doklad, Su, Au, St, Cfa, Dod_odb, A1, A2, A3, A4, Kcs_MD, "
                                             "Kcs_Dal, Datum_vystaveni, Datum_splatnosti FROM %1 WHERE %2 "
                                             "ORDER BY Su, Au, St, Dod_odb, Cfa, Pocitadlo")
                                  .arg(journal_table_name, where),
                              params);
    OpenInvoice last;
    InvoiceKey current;
    Running sums;
    // Closes the invoice being summed and clears the sums for the next one. It runs at each change
    // of key and once more after the loop, as no further row announces the end of the last
    // invoice.
    const auto finish = [&] {
        if (!sums.any) return;
        const double invoiced = sums.invoiced.value(), paid = sums.paid.value();
        if (std::fabs(invoiced - paid) >= 0.001) {
            OpenInvoice out = last;
            const bool paid_enough = paid >= invoiced;
            // The sums differ here, so `paid_enough` means overpaid. A supplier invoice of 1000
            // with 400 paid is outgoing with 600 remaining; with 1200 paid it is incoming with
            // 200. On other accounts the directions are reversed.
            out.incoming = control.is_supplier_account(out.su) ? paid_enough : !paid_enough;
            out.invoiced = invoiced;
            out.paid = paid;
            out.remaining = std::fabs(sum_amounts({invoiced, -paid}));
            out.issued = sums.issued;
            out.due = sums.due;
            out.row = int(list.size()) + 1;
            list.push_back(std::move(out));
        }
        sums = Running();
    };
    int done = 0;
    while (q.next()) {
        // Rows are counted only when there is a callback. Stopping returns a new empty list, not
        // the invoices found so far.
        if (progress && ++done % 25 == 0 && !progress(done, total)) return {};
        const InvoiceKey key{q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(5).toInt(),
                             std::llround(q.value(4).toDouble())};
        // `any` keeps the first row from closing an invoice that was never begun.
        if (sums.any && !(key == current)) finish();
        current = key;
        sums.any = true;
        // Overwritten by each row, so document, number and address are those of the last row read
        // for the invoice. `finish` copies `last` and must therefore run before this point.
        last.doklad = q.int64(0);
        last.su = key.su;
        last.au = key.au;
        last.st = key.st;
        last.cfa = q.value(4).toDouble();
        last.partner = key.partner;
        for (int i = 0; i < 4; ++i)
            last.address[i] = q.value(6 + i).toString();
        const double md = q.value(10).toDouble(), dal = q.value(11).toDouble();
        const bool supplier = control.is_supplier_account(key.su);
        const double invoice_side = supplier ? dal : md;
        // A row counts as invoicing when its invoice side is not zero, even if negative, so a
        // credit note of -200 lowers the invoiced sum instead of raising the paid one. Each such
        // row replaces the dates.
        if (invoice_side != 0) {
            sums.invoiced.add(supplier ? dal - md : md - dal);
            sums.issued = date_at(q, 12);
            sums.due = date_at(q, 13);
        } else {
            sums.paid.add(supplier ? md - dal : dal - md);
        }
    }
    finish();
    return list;
}

bool passes(const OpenInvoice& i, const OpenInvoiceFilter& f) {
    if (i.incoming != f.incoming) return false;
    if (!f.amount.trimmed().isEmpty() && std::fabs(i.remaining - str_to_float_or_zero(f.amount.trimmed())) >= 0.001)
        return false;
    // The sign of the stored partner is ignored: typing 12 finds both 12 and -12.
    if (!f.partner.trimmed().isEmpty() && std::abs(i.partner) != f.partner.trimmed().toInt()) return false;
    if (!f.invoice.trimmed().isEmpty() && std::fabs(i.cfa - f.invoice.trimmed().toDouble()) >= 0.001) return false;
    return true;
}

QStringList open_invoice_order_names() {
    // The names stand in the order of the `OpenInvoiceOrder` values; change both together.
    return {QStringLiteral("Dod/Odb, číslo faktury"), QStringLiteral("Dod/Odb, zbývá uhradit"),
            QStringLiteral("Číslo faktury"), QStringLiteral("Zbývá uhradit")};
}

void sort_open_invoices(std::vector<OpenInvoice>& list, OpenInvoiceOrder order) {
    // Each case must return the same tuple type, hence the partner as a double and the 0.0 filler.
    // The row number at the end decides ties, which `std::sort` would otherwise leave in no fixed
    // order.
    const auto key = [order](const OpenInvoice& i) {
        switch (order) {
        case OpenInvoiceOrder::PartnerInvoice: return std::tuple(double(i.partner), i.cfa, i.row);
        case OpenInvoiceOrder::PartnerRemaining: return std::tuple(double(i.partner), i.remaining, i.row);
        case OpenInvoiceOrder::Invoice: return std::tuple(i.cfa, 0.0, i.row);
        case OpenInvoiceOrder::Remaining: return std::tuple(i.remaining, 0.0, i.row);
        }
        return std::tuple(0.0, 0.0, i.row);
    };
    std::sort(list.begin(), list.end(), [&](const OpenInvoice& a, const OpenInvoice& b) { return key(a) < key(b); });
}

} // namespace morvel::ledger
