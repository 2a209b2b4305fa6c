#include "invoicing/core/stock_billing/stock_billing_numbers.h"

#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/stock_billing/stock_invoice_posting.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/tables/journal_table.h"

#include <QFileInfo>

namespace morvel::invoicing {

InvoiceNumberReservation reserve_stock_numbers(const QString& invoicing_folder, const QString& ledger_folder,
                                             const QString& typed, int count, int structure) {
    const InvoiceNumberLock lock(invoicing_folder);
    const QString path = stock_invoicing_record_path(invoicing_folder);
    StockInvoicingRecord on_disk =
        QFileInfo::exists(path) ? StockInvoicingRecord::load(path) : StockInvoicingRecord::defaults(QStringLiteral("C"));
    QString first = higher_number(typed, on_disk.next_number);
    for (const QString& posted :
         {highest_posted_invoice_number(invoicing_folder, provisional_journal_name, stock_invoice_origin),
          highest_posted_invoice_number(ledger_folder, ledger::journal_table_name, stock_invoice_origin)})
        if (!posted.isEmpty()) first = higher_number(first, next_invoice_number(posted, structure).left(12));
    QString after = first;
    for (int i = 0; i < count; ++i) after = next_invoice_number(after, structure).left(12);
    on_disk.next_number = after;
    on_disk.save(path);
    return {first, after};
}

QString release_stock_numbers(const QString& invoicing_folder, const InvoiceNumberReservation& reservation) {
    return give_back_invoice_numbers<StockInvoicingRecord>(invoicing_folder, stock_invoicing_record_path(invoicing_folder),
                                                           reservation);
}

void number_stock_invoices(QList<StockInvoice>& invoices, const QString& first, int structure) {
    QString number = first;
    for (StockInvoice& inv : invoices) {
        inv.number = number;
        number = next_invoice_number(number, structure).left(12);
    }
}

StockInvoicingRecord save_stock_invoicing_record(const QString& invoicing_folder, StockInvoicingRecord record) {
    const InvoiceNumberLock lock(invoicing_folder);
    const QString path = stock_invoicing_record_path(invoicing_folder);
    if (QFileInfo::exists(path)) record.next_number = higher_number(record.next_number, StockInvoicingRecord::load(path).next_number);
    record.save(path);
    return record;
}

} // namespace morvel::invoicing
