#include "invoicing/core/stock_billing/stock_billing_cancellation.h"

#include "platform/store/database.h"
#include "stock/core/tables/stock_tables.h"

namespace morvel::invoicing {

namespace {

double cancellation_bound(const QString& text, double blank) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? blank : trimmed.toDouble();
}

} // namespace

int cancel_stock_billing(store::Database& stock_db, const StockCancellation& c) {
    const double from = cancellation_bound(c.from, 1);
    const double to = cancellation_bound(c.to, 999999999999.0);
    int released = 0;
    // A number is kept as a floating number: an end counts as reached within a thousandth.
    stock_db.transaction(
        [&] {
            released = stock_db.exec(QStringLiteral("UPDATE Pohyby SET cis_fa = 0 WHERE ucetni_obdobi = ? "
                                                    "AND abs(coalesce(cis_fa, 0)) > 0.001 "
                                                    "AND cis_fa >= ? - 0.001 AND cis_fa <= ? + 0.001"),
                                     {c.month, from, to});
        },
        {stock::movements_table});
    return released;
}

QString cancelled_items_text(int count) {
    if (count <= 0) return QStringLiteral("Nebyla nalezena žádná položka ke stornování.");
    if (count == 1) return QStringLiteral("Byla stornována 1 položka.");
    if (count <= 4) return QStringLiteral("Byly stornovány %1 položky.").arg(count);
    return QStringLiteral("Bylo stornováno %1 položek.").arg(count);
}

} // namespace morvel::invoicing
