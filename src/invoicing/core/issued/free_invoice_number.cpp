#include "invoicing/core/issued/free_invoice_number.h"

#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace morvel::invoicing {

namespace {

QStringList archived_numbers(const QString& folder, const QString& pattern) {
    QStringList numbers;
    for (const QString& name : QDir(folder).entryList({pattern}, QDir::Files)) {
        const QString base = QFileInfo(name).completeBaseName();
        if (base.size() == 14 && base.startsWith(QStringLiteral("FA"), Qt::CaseInsensitive))
            numbers << base.right(12).trimmed();
    }
    return numbers;
}

bool journal_there(const QString& folder, const QString& table) {
    return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(table + QStringLiteral(".db")));
}

bool posted(const QString& folder, const QString& table, double number) {
    if (!journal_there(folder, table)) return false;
    store::Database db(folder);
    return db.tableExists(table) &&
           db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Puvod = ? AND abs(Cfa - ?) < 0.001").arg(table),
                     {invoice_posting_origin, number})
                   .toInt() > 0;
}

QStringList archived_numbers(const IssuedNumberSources& s) {
    return archived_numbers(pages_folder(s.invoicing_folder), QStringLiteral("*.pdf")) +
           archived_numbers(data_folder(s.invoicing_folder), QStringLiteral("*.txt"));
}

} // namespace

QString highest_issued_number(const IssuedNumberSources& sources) {
    QStringList numbers = archived_numbers(sources);
    numbers << highest_posted_invoice_number(sources.invoicing_folder, provisional_journal_name, invoice_posting_origin)
            << highest_posted_invoice_number(sources.ledger_folder, ledger::journal_table_name, invoice_posting_origin);
    QString highest;
    for (const QString& n : numbers) highest = higher_number(highest, n);
    return highest;
}

namespace {

// The next free number as the record `record` leaves it; the caller holds the invoice lock.
QString next_free_number(const IssuedNumberSources& sources, const QString& proposed, int number_structure,
                         const QString& record_next) {
    QStringList candidates{proposed.trimmed(), record_next.trimmed()};
    if (const QString highest = highest_issued_number(sources); !highest.isEmpty())
        candidates << next_invoice_number(highest, number_structure).left(12);
    QString next;
    for (const QString& c : candidates) next = higher_number(next, c);
    return next;
}

bool same_number(const QString& a, const QString& b) { return !number_is_higher(a, b) && !number_is_higher(b, a); }

bool archived_copy(const QString& invoicing_folder, const QString& number) {
    return QFileInfo::exists(pages_pdf_path(invoicing_folder, number)) ||
           QFileInfo::exists(data_file_path(invoicing_folder, number));
}

} // namespace

QString next_free_invoice_number(const IssuedNumberSources& sources, const QString& proposed, int number_structure) {
    const InvoiceNumberLock lock(sources.invoicing_folder);
    const QString path = issued_invoice_record_path(sources.invoicing_folder);
    const QString record_next = QFileInfo::exists(path) ? IssuedInvoiceRecord::load(path).next_number : QString();
    return next_free_number(sources, proposed, number_structure, record_next);
}

QString not_issued_text(const QString& number) {
    return QStringLiteral("Faktura č. %1 nebyla vystavena ani zaúčtována: toto číslo už má vystavená faktura.")
        .arg(number);
}

IssuedNumberReservation reserve_issued_number(const IssuedNumberSources& sources, const IssuedNumberRequest& request) {
    const InvoiceNumberLock lock(sources.invoicing_folder);
    const QString path = issued_invoice_record_path(sources.invoicing_folder);
    IssuedInvoiceRecord record =
        QFileInfo::exists(path) ? IssuedInvoiceRecord::load(path) : IssuedInvoiceRecord::defaults(QStringLiteral("C"));
    const QString before = record.next_number.trimmed();
    const QString asked = request.number.trimmed();
    IssuedNumberReservation reservation;
    reservation.number = asked;
    if (!request.chosen || asked.isEmpty()) {
        // The number the window offered may have been taken meanwhile: the invoice takes the next free one.
        reservation.number = next_free_number(sources, asked, request.structure, before);
    } else {
        const bool given = invoice_number_given(sources, asked);
        // The record's next number passed it: another window reserved it, or it is a gap left behind.
        const bool held = number_is_higher(before, asked);
        const bool over_own_copy = request.archive && archived_copy(sources.invoicing_folder, asked);
        if ((given || held) && !over_own_copy) {
            reservation.number = next_free_number(sources, QString(), request.structure, before);
            reservation.refusal =
                given ? not_issued_text(asked)
                      : QStringLiteral("Faktura č. %1 nebyla vystavena ani zaúčtována: toto číslo už bylo přiděleno "
                                       "jiné faktuře v jiném okně nebo programu. Další volné číslo je %2.")
                            .arg(asked, reservation.number);
            return reservation;
        }
    }
    const QString after = higher_number(before, next_invoice_number(reservation.number, request.structure).left(12));
    if (!same_number(after, before)) {
        record.next_number = after;
        record.save(path);
        reservation.held = InvoiceNumberReservation{before, after};
    }
    return reservation;
}

QString give_back_issued_number(const QString& invoicing_folder, const InvoiceNumberReservation& reservation) {
    return give_back_invoice_numbers<IssuedInvoiceRecord>(invoicing_folder, issued_invoice_record_path(invoicing_folder),
                                                          reservation);
}

bool invoice_number_given(const IssuedNumberSources& sources, const QString& number) {
    const double wanted = number.trimmed().toDouble();
    if (wanted < 1) return false;
    for (const QString& n : archived_numbers(sources))
        if (std::fabs(n.toDouble() - wanted) < 0.001) return true;
    return posted(sources.invoicing_folder, provisional_journal_name, wanted) ||
           posted(sources.ledger_folder, ledger::journal_table_name, wanted);
}

} // namespace morvel::invoicing
