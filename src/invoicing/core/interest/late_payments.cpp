#include "invoicing/core/interest/late_payments.h"

#include "invoicing/core/interest/late_interest.h"
#include "platform/store/database.h"
#include "platform/store/query.h"

#include <algorithm>

namespace morvel::invoicing {

namespace {

constexpr int customers_account = 311;

bool paid_before(const LatePayment& a, const LatePayment& b) {
    if (a.customer != b.customer) return a.customer < b.customer;
    if (a.invoice != b.invoice) return a.invoice < b.invoice;
    return a.journal_row < b.journal_row;
}

} // namespace

std::optional<QList<LatePayment>> late_payments(store::Database& ledger_db, const QList<int>& customers,
                                                const ledger::RunProgress& progress) {
    const QString payments = QStringLiteral("FROM Uctovano WHERE Su = ? AND Kcs_Dal >= 0.001");
    const qint64 total = ledger_db.scalar(QStringLiteral("SELECT count(*) ") + payments, {customers_account}).toLongLong();
    store::Query q = ledger_db.query(QStringLiteral("SELECT Pocitadlo, Au, St, Dod_odb, Cfa, Kcs_Dal, Text, "
                                                    "Datum_Zuctovani, A1, A2, A3, A4 ") +
                                         payments + QStringLiteral(" ORDER BY Pocitadlo"),
                                     {customers_account});
    QList<LatePayment> out;
    qint64 done = 0;
    while (q.next()) {
        if (!ledger::go_on(progress, done++, total)) return std::nullopt;
        if (interest_marked(q.value(6).toString())) continue;
        const int customer = q.value(3).toInt();
        if (!customers.isEmpty() && !customers.contains(customer)) continue;

        // NULL-safe: a row without a cost centre matches an invoice row without one.
        store::Query invoice_rows = ledger_db.query(
            QStringLiteral("SELECT Kcs_MD, Datum_splatnosti FROM Uctovano WHERE Su = ? AND Au IS ? AND St IS ? AND "
                           "Dod_odb IS ? AND Cfa IS ? AND coalesce(Kcs_Dal, 0) = 0 LIMIT 2"),
            {customers_account, q.value(1), q.value(2), q.value(3), q.value(4)});
        if (!invoice_rows.next()) continue;
        const double invoiced = invoice_rows.value(0).toDouble();
        const QDate due = invoice_rows.record().date(QStringLiteral("Datum_splatnosti")).date();
        if (invoice_rows.next()) continue;

        LatePayment p;
        p.paid_on = q.record().date(QStringLiteral("Datum_Zuctovani")).date();
        p.days = days_of_delay(due, p.paid_on);
        if (p.days < 1) continue;
        p.journal_row = q.value(0).toLongLong();
        p.customer = customer;
        p.invoice = q.value(4).toDouble();
        p.invoiced = invoiced;
        p.paid = q.value(5).toDouble();
        p.due = due;
        for (int i = 0; i < 4; ++i) p.address[i] = q.value(8 + i).toString();
        p.invoice_key = customer != 0 ? customer : -p.journal_row;
        out << p;
    }
    std::sort(out.begin(), out.end(), paid_before);
    return out;
}

} // namespace morvel::invoicing
