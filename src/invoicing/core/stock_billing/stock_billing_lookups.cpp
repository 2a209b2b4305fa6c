#include "invoicing/core/stock_billing/stock_billing_lookups.h"

#include "invoicing/core/issued/partner_lookup.h"
#include "stock/core/movements/entry_lookups.h"

namespace morvel::invoicing {

void fill_stock_recipients(QList<StockInvoice>& invoices, store::Database& ledger_db) {
    for (StockInvoice& inv : invoices) {
        inv.recipient = {};
        const std::optional<AddressEntry> partner = find_partner(ledger_db, inv.customer);
        if (!partner) continue;
        inv.recipient = {partner->radek1, partner->radek2,
                         partner->radek3, (partner->psc + QLatin1Char(' ') + partner->radek4).trimmed(),
                         partner->ico,    partner->dic};
    }
}

QHash<QPair<int, int>, QString> stock_delivery_points(const QList<StockInvoice>& invoices,
                                                      store::Database& invoicing_db) {
    QHash<QPair<int, int>, QString> points;
    for (const StockInvoice& inv : invoices)
        for (const StockBillingLine& line : inv.lines) {
            const QPair<int, int> key{inv.customer, line.delivery_point};
            if (points.contains(key)) continue;
            if (const std::optional<QString> name = stock::delivery_point_name(invoicing_db, key.first, key.second))
                points.insert(key, *name);
        }
    return points;
}

} // namespace morvel::invoicing
