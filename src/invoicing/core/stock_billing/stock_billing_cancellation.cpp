#include "invoicing/core/stock_billing/stock_billing_cancellation.h"

#include "invoicing/core/posting/provisional_journal_lock.h"
#include "invoicing/core/stock_billing/stock_billing_write.h"
#include "invoicing/core/stock_billing/stock_invoice_posting.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "stock/core/tables/stock_tables.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace morvel::invoicing {

namespace {

double cancellation_bound(const QString& text, double blank) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? blank : trimmed.toDouble();
}

// A number is kept as a floating number: an end counts as reached within a thousandth.
QString within_bounds(const QString& column) {
    return QStringLiteral("abs(coalesce(%1, 0)) > 0.001 AND %1 >= ? - 0.001 AND %1 <= ? + 0.001").arg(column);
}

QVariantList bounds(const StockCancellation& c) {
    return {c.month, cancellation_bound(c.from, 1), cancellation_bound(c.to, 999999999999.0)};
}

int release_movements(store::Database& db, const StockCancellation& c) {
    return db.exec(QStringLiteral("UPDATE Pohyby SET cis_fa = 0 WHERE ucetni_obdobi = ? AND ") +
                       within_bounds(QStringLiteral("cis_fa")),
                   bounds(c));
}

// The stock invoices of the cancellation that a ledger's journal already holds.
QStringList transferred_invoices(const QString& ledger_folder, const StockCancellation& c) {
    if (ledger_folder.isEmpty() ||
        !QFileInfo::exists(QDir(ledger_folder).filePath(ledger::journal_table_name + QStringLiteral(".db"))))
        return {};
    store::Database db(ledger_folder);
    if (!db.tableExists(ledger::journal_table_name)) return {};
    QVariantList params{stock_invoice_origin};
    params << bounds(c);
    store::Query q = db.query(QStringLiteral("SELECT DISTINCT Cfa FROM %1 WHERE Puvod = ? AND Mesic_zuctovani = ? AND ")
                                      .arg(ledger::journal_table_name) +
                                  within_bounds(QStringLiteral("Cfa")) + QStringLiteral(" ORDER BY Cfa"),
                              params);
    QStringList numbers;
    while (q.next()) numbers << QString::number(std::llround(q.value(0).toDouble()));
    return numbers;
}

// Every row of a cancelled invoice: its document of its run (the run's write time), found by
// the rows that carry the invoice number.
int remove_provisional_rows(store::Database& db, const StockCancellation& c) {
    QVariantList params{stock_invoice_origin};
    params << bounds(c);
    return db.exec(QStringLiteral("DELETE FROM Uctovano WHERE Puvod = ?1 AND (Doklad, Datum_Zapisu) IN "
                                  "(SELECT Doklad, Datum_Zapisu FROM Uctovano WHERE Puvod = ?1 AND Mesic_zuctovani = ?2 "
                                  "AND abs(coalesce(Cfa, 0)) > 0.001 AND Cfa >= ?3 - 0.001 AND Cfa <= ?4 + 0.001)"),
                   params);
}

} // namespace

int cancel_stock_billing(store::Database& stock_db, const StockCancellation& c) {
    int released = 0;
    stock_db.transaction([&] { released = release_movements(stock_db, c); }, {stock::movements_table});
    return released;
}

int cancel_stock_billing(const StockCancellationFolders& folders, const StockCancellation& c) {
    QStringList transferred;
    for (const QString& ledger : folders.ledgers) transferred << transferred_invoices(resolve_path(ledger), c);
    transferred.removeDuplicates();
    if (!transferred.isEmpty())
        throw StockBillingConflict(
            QStringLiteral("Faktury č. %1 jsou už převedeny do účetnictví. Storno by tam nechalo jejich zaúčtování, "
                           "proto nebylo nic stornováno.\nFaktury opravte v účetnictví dobropisem.")
                .arg(transferred.join(QStringLiteral(", "))));
    const ProvisionalJournalLock lock(folders.invoicing);
    store::Database db(folders.invoicing);
    if (!db.tableExists(provisional_journal_name)) {
        store::Database stock_db(folders.stock);
        return cancel_stock_billing(stock_db, c);
    }
    const store::Database stock_db(folders.stock);
    db.linkTable(stock::movements_table, stock_db.tableFile(stock::movements_table));
    int released = 0;
    db.transaction(
        [&] {
            remove_provisional_rows(db, c);
            released = release_movements(db, c);
        },
        {provisional_journal_name, stock::movements_table});
    return released;
}

QString cancelled_items_text(int count) {
    if (count <= 0) return QStringLiteral("Nebyla nalezena žádná položka ke stornování.");
    if (count == 1) return QStringLiteral("Byla stornována 1 položka.");
    if (count <= 4) return QStringLiteral("Byly stornovány %1 položky.").arg(count);
    return QStringLiteral("Bylo stornováno %1 položek.").arg(count);
}

} // namespace morvel::invoicing
