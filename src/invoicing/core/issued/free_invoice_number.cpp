#include "invoicing/core/issued/free_invoice_number.h"

#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/core/numbering/given_invoice_numbers.h"
#include "invoicing/core/numbering/number_holds.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/tables/journal_table.h"
#include "shared/core/user_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::invoicing {

namespace {

// The number the series goes on from: the higher of `proposed`, the record's next number and the
// one after the highest this year's issued invoices were given.
QString series_start(const GivenInvoiceNumbers& given, const QString& proposed, int structure,
                     const QString& record_next) {
    QStringList candidates{proposed.trimmed(), record_next.trimmed()};
    if (const QString highest = given.highest(HeldByIssued); !highest.isEmpty())
        candidates << next_invoice_number(highest, structure).left(12);
    QString start;
    for (const QString& c : candidates) start = higher_number(start, c);
    return start;
}

bool same_number(const QString& a, const QString& b) { return !number_is_higher(a, b) && !number_is_higher(b, a); }

bool archived_copy(const QString& invoicing_folder, const QString& number) {
    return QFileInfo::exists(pages_pdf_path(invoicing_folder, number)) ||
           QFileInfo::exists(data_file_path(invoicing_folder, number));
}

QString record_next_number(const QString& invoicing_folder) {
    const QString path = issued_invoice_record_path(invoicing_folder);
    return QFileInfo::exists(path) ? IssuedInvoiceRecord::load(path).next_number : QString();
}

// Why a chosen number is not this invoice's, naming what holds it, then the number offered instead.
QString refusal_text(const QString& asked, unsigned holders, const QString& record_next, const QString& offered) {
    const QString start = QStringLiteral("Faktura č. %1 nebyla vystavena ani zaúčtována: ").arg(asked);
    if (holders & HeldByWindow) {
        const QString behind = number_is_higher(record_next, asked)
                                   ? QStringLiteral("číslo leží před dalším číslem řady %1 a ").arg(record_next.trimmed())
                                   : QString();
        return start + behind +
               QStringLiteral("drží ho jiné okno nebo program, které s ním právě vystavuje fakturu. Další volné číslo je %1.")
                   .arg(offered);
    }
    QString holder;
    if (holders & HeldByStock)
        holder = QStringLiteral("toto číslo už má faktura skladové fakturace.");
    else if (holders & HeldByLedger)
        holder = QStringLiteral("toto číslo už má faktura odběratele zaúčtovaná v účetnictví.");
    else if (holders & HeldByOtherYear)
        holder = QStringLiteral("toto číslo už má faktura druhého roku, který pokračuje ve stejné číselné řadě.");
    else
        return not_issued_text(asked);
    return start + holder + QStringLiteral(" Další volné číslo je %1.").arg(offered);
}

} // namespace

QString next_free_invoice_number(const InvoiceNumberSources& sources, const QString& proposed, int number_structure) {
    const InvoiceSeriesLock lock(sources);
    const GivenInvoiceNumbers given(lock);
    return given.firstFree(
        series_start(given, proposed, number_structure, record_next_number(sources.invoicing_folder)), 1,
        number_structure);
}

bool invoice_number_given(const InvoiceNumberSources& sources, const QString& number) {
    if (invoice_number_value(number) < 1) return false;
    const InvoiceSeriesLock lock(sources);
    return !GivenInvoiceNumbers(lock).free(number);
}

QString not_issued_text(const QString& number) {
    return QStringLiteral("Faktura č. %1 nebyla vystavena ani zaúčtována: toto číslo už má vystavená faktura.")
        .arg(number);
}

namespace {

IssuedNumberReservation reserve_under_lock(const InvoiceNumberSources& sources, const IssuedNumberRequest& request,
                                           QStringList& skipped_holds) {
    const InvoiceSeriesLock lock(sources);
    const GivenInvoiceNumbers given(lock);
    skipped_holds = given.skippedHolds();
    const QString path = issued_invoice_record_path(sources.invoicing_folder);
    IssuedInvoiceRecord record =
        QFileInfo::exists(path) ? IssuedInvoiceRecord::load(path) : IssuedInvoiceRecord::defaults(QStringLiteral("C"));
    const QString before = record.next_number.trimmed();
    const QString asked = request.number.trimmed();
    const auto next_free = [&] {
        return given.firstFree(series_start(given, QString(), request.structure, before), 1, request.structure);
    };
    IssuedNumberReservation reservation;
    reservation.number = asked;
    if (!request.chosen || asked.isEmpty()) {
        // The record's number, not the window's offer: a number given back since it was offered is taken again.
        reservation.number = next_free();
    } else if (const unsigned holders = given.holders(asked)) {
        // Its own archived copy, which no other invoice or window holds, is issued again.
        const bool over_own_copy =
            holders == HeldByIssued && request.archive && archived_copy(sources.invoicing_folder, asked);
        if (!over_own_copy) {
            reservation.number = next_free();
            reservation.refusal = refusal_text(asked, holders, before, reservation.number);
            return reservation;
        }
    }
    reservation.hold = std::make_shared<const NumberHold>(sources.invoicing_folder, InvoiceSeries::Issued,
                                                          QStringList{reservation.number});
    const QString after = higher_number(before, next_invoice_number(reservation.number, request.structure).left(12));
    if (!same_number(after, before)) {
        record.next_number = after;
        record.save(path);
        reservation.held = InvoiceNumberReservation{before, after, {}};
    }
    return reservation;
}

} // namespace

IssuedNumberReservation reserve_issued_number(const InvoiceNumberSources& sources, const IssuedNumberRequest& request) {
    QStringList skipped_holds;
    IssuedNumberReservation reservation = reserve_under_lock(sources, request, skipped_holds);
    if (!skipped_holds.isEmpty()) warn_user(skipped_holds_text(skipped_holds));  // the locks let go first
    return reservation;
}

QString give_back_issued_number(const QString& invoicing_folder, IssuedNumberReservation& reservation) {
    const InvoiceNumberLock lock(invoicing_folder);
    const QString path = issued_invoice_record_path(invoicing_folder);
    const QString next = reservation.held ? give_back_invoice_numbers<IssuedInvoiceRecord>(path, *reservation.held)
                                          : record_next_number(invoicing_folder).trimmed();
    reservation.hold.reset();
    return next;
}

} // namespace morvel::invoicing
