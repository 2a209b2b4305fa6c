#include "invoicing/core/stock_billing/stock_billing_selection.h"

#include "platform/store/database.h"
#include "platform/store/query.h"
#include "stock/core/control/stock_control_record.h"

#include <algorithm>
#include <cstdlib>

namespace morvel::invoicing {

namespace {

// An invoice number is kept as a floating number, so "none" is anything within a thousandth of 0.
constexpr double no_invoice = 0.001;

bool billed_before(const StockBillingLine& a, const StockBillingLine& b) {
    if (a.customer != b.customer) return a.customer < b.customer;
    if (a.delivery_point != b.delivery_point) return a.delivery_point < b.delivery_point;
    if (a.date.serial() != b.date.serial()) return a.date.serial() < b.date.serial();
    if (const int byName = a.name.compare(b.name, Qt::CaseInsensitive)) return byName < 0;
    return a.movement < b.movement;
}

} // namespace

std::optional<QList<StockBillingLine>> select_stock_billing(store::Database& stock_db,
                                                            const stock::StockControlRecord& control,
                                                            const StockBillingFilter& filter,
                                                            const ledger::RunProgress& progress) {
    const QString unbilled = QStringLiteral("FROM Pohyby WHERE ucetni_obdobi = ? AND abs(coalesce(cis_fa, 0)) <= ?");
    const QVariantList params{filter.month, no_invoice};
    const qint64 total = stock_db.scalar(QStringLiteral("SELECT count(*) ") + unbilled, params).toLongLong();
    store::Query q = stock_db.query(QStringLiteral("SELECT Pocitadlo, datum, odberatel, odb_misto, Nazev, MJ, mnozstvi, "
                                                   "prodejni_cena_bez_DPH, procento_DPH, mat_sk, pohyb ") +
                                        unbilled,
                                    params);
    QList<StockBillingLine> lines;
    qint64 done = 0;
    while (q.next()) {
        if (!ledger::go_on(progress, done++, total)) return std::nullopt;
        StockBillingLine line;
        line.customer = q.value(2).toInt();
        line.group = q.value(9).toInt();
        if (!filter.customers.isEmpty() && !filter.customers.contains(line.customer)) continue;
        if (!control.is_invoiced(std::abs(q.value(10).toInt()), line.group)) continue;
        line.movement = q.value(0).toLongLong();
        line.date = q.record().date(QStringLiteral("datum"));
        line.delivery_point = q.value(3).toInt();
        line.name = q.value(4).toString();
        line.unit = q.value(5).toString();
        line.quantity = -q.value(6).toDouble();
        line.price = q.value(7).toDouble();
        line.vat_percent = q.value(8).toDouble();
        lines << line;
    }
    std::sort(lines.begin(), lines.end(), billed_before);
    return lines;
}

} // namespace morvel::invoicing
