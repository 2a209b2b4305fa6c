#include "invoicing/core/stock_billing/stock_billing_numbers.h"

#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/numbering/given_invoice_numbers.h"
#include "invoicing/core/numbering/number_holds.h"
#include "invoicing/core/stock_billing/stock_invoice_posting.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/tables/journal_table.h"
#include "shared/core/user_dialogs.h"

#include <QFileInfo>

namespace morvel::invoicing {

namespace {

InvoiceNumberReservation reserve_under_lock(const InvoiceNumberSources& sources, const QString& typed, int count,
                                            int structure, QStringList& skipped_holds) {
    const InvoiceSeriesLock lock(sources);
    const GivenInvoiceNumbers given(lock);
    skipped_holds = given.skippedHolds();
    const QString path = stock_invoicing_record_path(sources.invoicing_folder);
    StockInvoicingRecord on_disk =
        QFileInfo::exists(path) ? StockInvoicingRecord::load(path) : StockInvoicingRecord::defaults(QStringLiteral("C"));
    QString first = higher_number(typed, on_disk.next_number);
    if (const QString posted = given.highest(HeldByStock); !posted.isEmpty())
        first = higher_number(first, next_invoice_number(posted, structure).left(12));
    first = given.firstFree(first, count, structure);
    QStringList numbers;
    QString after = first;
    for (int i = 0; i < count; ++i) {
        numbers << after;
        after = next_invoice_number(after, structure).left(12);
    }
    auto hold = std::make_shared<const NumberHold>(sources.invoicing_folder, InvoiceSeries::Stock, numbers);
    on_disk.next_number = after;
    on_disk.save(path);
    return {first, after, std::move(hold)};
}

} // namespace

InvoiceNumberReservation reserve_stock_numbers(const InvoiceNumberSources& sources, const QString& typed, int count,
                                               int structure) {
    QStringList skipped_holds;
    InvoiceNumberReservation reservation = reserve_under_lock(sources, typed, count, structure, skipped_holds);
    if (!skipped_holds.isEmpty()) warn_user(skipped_holds_text(skipped_holds));  // the locks let go first
    return reservation;
}

QString raised_first_number_note(const QString& typed, const QString& first) {
    const QString asked = typed.trimmed(), taken = first.trimmed();
    if (asked.isEmpty() || asked == taken) return {};
    return QStringLiteral("Číslo %1 v poli „Číslovat od“ už řada faktur použila nebo je obsazené: "
                          "faktury dostanou čísla od %2.")
        .arg(asked, taken);
}

QString release_stock_numbers(const QString& invoicing_folder, InvoiceNumberReservation& reservation) {
    const InvoiceNumberLock lock(invoicing_folder);
    const QString next =
        give_back_invoice_numbers<StockInvoicingRecord>(stock_invoicing_record_path(invoicing_folder), reservation);
    reservation.hold.reset();
    return next;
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
