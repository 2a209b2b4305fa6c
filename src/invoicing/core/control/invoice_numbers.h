#pragma once
#include "invoicing/core/control/issued_invoice_record.h"
#include "platform/held_folder_lock.h"

#include <QFileInfo>
#include <QString>
#include <memory>

namespace morvel::invoicing {

class NumberHold;

// The number after `number` by the number structure of the record: 1 the plain number + 1;
// 2 the year RR at the end ("124" -> "224"); 3 the year RRRR at the end ("12024" -> "22024").
QString next_invoice_number(const QString& number, int structure);

// Held while invoice numbers are given: by an issued invoice and by a stock billing run alike,
// so that two programs working on the firm take turns. The lock of the invoicing folder's own
// `.rada_fa` (held_folder_lock.h): a closed year made read-only is locked as any other, and no
// unlink lets a second program in. While another program holds it, the wait window names that
// program; "Nečekat", or as long a wait as a write waits for its folder, ends it with FileError
// saying who holds the numbers. Throws FileError too when the folder cannot be opened for reading.
class InvoiceNumberLock {
public:
    explicit InvoiceNumberLock(const QString& invoicing_folder);

private:
    HeldFolderLock lock_;
};

// The folder of the invoicing folder whose lock InvoiceNumberLock takes.
inline const QString invoice_lock_folder_name = QStringLiteral(".rada_fa");

// True when the digits of `a` make a higher number than those of `b`.
bool number_is_higher(const QString& a, const QString& b);
// The higher of two numbers, trimmed; a blank one loses.
QString higher_number(const QString& a, const QString& b);

// The record of the invoicing folder; a missing file is made with the defaults (drive letter
// `drive`) at once. Throws FileError when the file is there but cannot be read whole.
IssuedInvoiceRecord load_or_create_issued_invoice_record(const QString& invoicing_folder, const QString& drive);

// Writes `record` (the main window's copy) under the same lock; a higher number that another
// program issued meanwhile is kept, so the close never takes numbers back. Returns the record
// as written.
IssuedInvoiceRecord save_issued_invoice_record(const QString& invoicing_folder, IssuedInvoiceRecord record);

// The numbers an issue holds of its control record's series from its reservation (the record saved
// with `after` as its next number at once) until it is written or cancelled.
struct InvoiceNumberReservation {
    QString first;  // the record's next number again when they are given back
    QString after;  // the record's next number as the reservation saved it
    std::shared_ptr<const NumberHold> hold;  // the numbers held against every other window while this lives
};

// Gives a cancelled issue's numbers back to the control record `Record` at `record_path`, only
// while no later issue took numbers after them: otherwise the gap stays, since a number that a
// later invoice follows is never given again. The caller holds the invoice lock. Returns the
// record's next number.
template <typename Record>
QString give_back_invoice_numbers(const QString& record_path, const InvoiceNumberReservation& reservation) {
    if (!QFileInfo::exists(record_path)) return reservation.first;
    Record on_disk = Record::load(record_path);
    if (on_disk.next_number.trimmed() != reservation.after.trimmed()) return on_disk.next_number.trimmed();
    on_disk.next_number = reservation.first;
    on_disk.save(record_path);
    return reservation.first;
}

} // namespace morvel::invoicing
