#include "invoicing/core/stock_billing/stock_billing_write.h"

#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing/core/stock_billing/stock_billing_numbers.h"
#include "platform/store/database.h"
#include "stock/core/tables/stock_tables.h"

namespace morvel::invoicing {

namespace {

void write_invoice_numbers(store::Database& db, const QList<StockInvoice>& invoices) {
    const QString update = QStringLiteral("UPDATE Pohyby SET cis_fa = ? WHERE Pocitadlo = ? "
                                          "AND abs(coalesce(cis_fa, 0)) <= 0.001");
    for (const StockInvoice& inv : invoices)
        for (const StockBillingLine& line : inv.lines)
            if (db.exec(update, {inv.number.toDouble(), line.movement}) != 1)
                throw StockBillingConflict(
                    QStringLiteral("Položka „%1“ odběratele %2 byla mezitím vyfakturována nebo smazána.\n"
                                   "Nic nebylo zapsáno, zpracujte fakturaci znovu.")
                        .arg(line.name.trimmed())
                        .arg(line.customer));
}

} // namespace

QList<qint64> write_stock_billing(const StockBillingWrite& run) {
    QList<qint64> ids;
    {
    const InvoiceNumberLock lock(run.invoicing_folder);
    if (run.rows.isEmpty()) {
        store::Database stock_db(run.stock_folder);
        stock_db.transaction([&] { write_invoice_numbers(stock_db, run.invoices); }, {stock::movements_table});
    } else {
        const store::Database stock_db(run.stock_folder);
        LinkedWork also;
        also.tables = {{stock::movements_table, stock_db.tableFile(stock::movements_table)}};
        also.work = [&run](store::Database& db) { write_invoice_numbers(db, run.invoices); };
        ids = append_provisional_rows(run.invoicing_folder, run.rows, also);
    }
    }
    // The run's numbers were reserved before its preview: the settings never lower the next number.
    save_stock_invoicing_record(run.invoicing_folder, run.record);
    return ids;
}

} // namespace morvel::invoicing
