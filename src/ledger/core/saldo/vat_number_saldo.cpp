#include "ledger/core/saldo/vat_number_saldo.h"

#include "ledger/core/saldo/partner_addresses.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

#include <algorithm>

namespace morvel::ledger {

namespace {

int whole_number(const QString& text, const QString& what) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) throw ActionError(QStringLiteral("%1 \"%2\" není celé číslo.").arg(what, text.trimmed()));
    return v;
}

double decimal_number(const QString& text, const QString& what) {
    bool ok = false;
    const double v = QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) throw ActionError(QStringLiteral("%1 \"%2\" není číslo.").arg(what, text.trimmed()));
    return v;
}

QList<int> account_list(const QString& text) {
    QList<int> accounts;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        accounts << whole_number(part, QStringLiteral("Účet"));
    if (accounts.isEmpty()) throw ActionError(QStringLiteral("Zadejte účty saldokonta oddělené čárkami."));
    return accounts;
}

void sort_rows(QList<VatSaldoRow>& rows, VatSaldoOrder order) {
    std::stable_sort(rows.begin(), rows.end(), [order](const VatSaldoRow& a, const VatSaldoRow& b) {
        switch (order) {
        case VatSaldoOrder::Dic: return a.dic.compare(b.dic, Qt::CaseInsensitive) < 0;
        case VatSaldoOrder::SumDescending: return a.sum > b.sum;
        case VatSaldoOrder::SumAscending: return a.sum < b.sum;
        case VatSaldoOrder::Name: return a.a1.compare(b.a1, Qt::CaseInsensitive) < 0;
        }
        return false;
    });
}

} // namespace

VatSaldoResult vat_number_saldo(store::Database& db, int year, const VatSaldoInput& in) {
    VatSaldoResult result;
    const QString accounts_text = in.suppliers ? in.supplier_accounts : in.customer_accounts;
    result.description = (in.suppliers ? QStringLiteral("Dodavatelské saldokonto (") : QStringLiteral("Odběratelské saldokonto (")) +
                         accounts_text + QStringLiteral(").") + QStringLiteral("\nMěsíc od %1 do %2.").arg(in.month_from, in.month_to);
    const QList<int> accounts = account_list(accounts_text);
    const QString column = in.suppliers ? QStringLiteral("Kcs_Dal") : QStringLiteral("Kcs_MD");
    QVariantList params{whole_number(in.month_from, QStringLiteral("Měsíc od")),
                        whole_number(in.month_to, QStringLiteral("Měsíc do")), year};
    QStringList marks;
    for (const int a : accounts) {
        params << a;
        marks << QStringLiteral("?");
    }
    QString where = QStringLiteral("Mesic_zuctovani BETWEEN ? AND ? AND Rok_zuctovani = ? AND Su IN (%1)")
                        .arg(marks.join(QLatin1Char(',')));
    if (!in.amount_from.trimmed().isEmpty()) {
        where += QStringLiteral(" AND %1 >= ?").arg(column);
        params << decimal_number(in.amount_from, QStringLiteral("Částka od"));
        result.description += QStringLiteral("\nPro částky od %1 Kč.").arg(in.amount_from.trimmed());
    }
    if (!in.amount_to.trimmed().isEmpty()) {
        where += QStringLiteral(" AND %1 <= ?").arg(column);
        params << decimal_number(in.amount_to, QStringLiteral("Částka do"));
        result.description += QStringLiteral("\nPro částky do %1 Kč.").arg(in.amount_to.trimmed());
    }
    if (in.hide_zero) result.description += QStringLiteral("\nSkryty nulové součty.");
    if (!db.tableExists(journal_table_name)) return result;
    const QString sql = QStringLiteral("SELECT Dic, A1, COALESCE(SUM(%1), 0) AS SOUCET FROM %2 WHERE %3 GROUP BY Dic, A1%4")
                            .arg(column, journal_table_name, where,
                                 in.hide_zero ? QStringLiteral(" HAVING COALESCE(SUM(%1), 0) > 0").arg(column) : QString());
    const PartnerAddresses addresses(db);
    store::Query q = db.query(sql, params);
    while (q.next()) {
        VatSaldoRow r{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), {}};
        if (!r.dic.trimmed().isEmpty())
            if (const PartnerAddress* a = addresses.find_by_dic(r.dic)) r.ico = a->ico;
        result.rows << r;
    }
    sort_rows(result.rows, in.order);
    return result;
}

report::DataSources vat_number_saldo_sources(const VatSaldoResult& result, int year) {
    auto saldo = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("DIC"), QStringLiteral("A1"), QStringLiteral("SOUCET"), QStringLiteral("ICO")});
    for (const VatSaldoRow& r : result.rows) saldo->add_row({r.dic, r.a1, r.sum, r.ico});
    report::DataSources sources;
    sources.add(QStringLiteral("Saldo"), saldo);
    sources.set(QStringLiteral("roro"), year).set(QStringLiteral("filtr_slovy"), result.description);
    return sources;
}

} // namespace morvel::ledger
