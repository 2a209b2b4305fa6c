/*
 * Reads the journal rows of the open-item accounts and works out what each one means for the
 * saldokonto. The control record supplies the accounts for the query and later tells `classify`
 * which of them are supplier accounts. Rows come back sorted and classified, so their users need
 * not look at the debit and credit sides again.
 */
#include "ledger/core/saldo/saldo_row.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

#include <QDate>

namespace morvel::ledger {

namespace {

DateValue row_date_at(const store::Query& q, int column) {
    const QVariant v = q.value(column);
    return v.isNull() ? DateValue() : DateValue::fromDate(v.toDate());
}

constexpr int kProgressStep = 25;

} // namespace

// `received` has to be set before `invoice`, which depends on it. A debit of 500 on a customer
// account gives an issued invoice of 500; the same debit on a supplier account gives a payment of
// 500.
void classify(SaldoRow& r, const LedgerControlRecord& control) {
    r.amount = r.dal != 0 ? r.dal : r.md;
    r.received = control.is_supplier_account(r.su);
    r.invoice = r.received ? r.dal != 0 : r.md != 0;
}

QList<int> open_item_accounts(const LedgerControlRecord& c) {
    QList<int> accounts;
    for (const auto* list : {&c.customer_vat_accounts, &c.customer_other_accounts, &c.supplier_vat_accounts,
                             &c.supplier_other_accounts})
        for (const std::int16_t a : *list)
            if (a != 0) accounts << a;
    return accounts;
}

std::optional<std::vector<SaldoRow>> load_saldo_rows(store::Database& db, const LedgerControlRecord& control,
                                                     const std::function<bool(qint64, qint64)>& progress) {
    std::vector<SaldoRow> rows;
    const QList<int> accounts = open_item_accounts(control);
    // Also keeps the query from being built with an empty IN list. The empty vector returned here
    // differs from the nullopt of a stopped load.
    if (accounts.isEmpty() || !db.tableExists(journal_table_name)) return rows;
    QVariantList params;
    QStringList marks;
    for (const int a : accounts) {
        params << a;
        marks << QStringLiteral("?");
    }
    const QString where = QStringLiteral("Su <> 0 AND Su IN (%1)").arg(marks.join(QLatin1Char(',')));
    const qint64 total =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(journal_table_name, where), params)
            .toLongLong();
    rows.reserve(size_t(total));
    // The indexes read below follow this column order, so a column inserted in the middle shifts
    // those after it. Pocitadlo as the last key orders the rows within one invoice.
    store::Query q = db.query(
        QStringLiteral("SELECT Pocitadlo, Mesic_zuctovani, Rok_zuctovani, Doklad, Su, Au, St, Dod_odb, Cfa, Kcs_MD, "
                       "Kcs_Dal, Datum_Zuctovani, Datum_vystaveni, Datum_splatnosti, A1, A2, A3, A4, Text FROM %1 "
                       "WHERE %2 ORDER BY Su, Au, St, Dod_odb, Cfa, Pocitadlo")
            .arg(journal_table_name, where),
        params);
    qint64 done = 0;
    while (q.next()) {
        // With 60 rows `progress` is asked at 25 and 50, not at the end, and with fewer than 25
        // not at all. Stopping discards the rows already read.
        if (++done % kProgressStep == 0 && progress && !progress(done, total)) return std::nullopt;
        SaldoRow r;
        r.polozka = q.int64(0);
        r.month = int(q.int64(1));
        r.year = int(q.int64(2));
        r.doklad = q.int64(3);
        r.su = int(q.int64(4));
        r.au = int(q.int64(5));
        r.st = int(q.int64(6));
        r.partner = int(q.int64(7));
        r.cfa = q.value(8).toDouble();
        r.md = q.value(9).toDouble();
        r.dal = q.value(10).toDouble();
        r.posted = row_date_at(q, 11);
        r.issued = row_date_at(q, 12);
        r.due = row_date_at(q, 13);
        for (int i = 0; i < 4; ++i) r.address[i] = q.value(14 + i).toString();
        r.text = q.value(18).toString();
        classify(r, control);
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace morvel::ledger
