#pragma once
#include "invoicing/core/control/issued_invoice_record.h"
#include "platform/file_lock.h"

#include <QString>
#include <functional>

namespace morvel::invoicing {

// The number after `number` by the number structure of the record: 1 the plain number + 1;
// 2 the year RR at the end ("124" -> "224"); 3 the year RRRR at the end ("12024" -> "22024").
QString next_invoice_number(const QString& number, int structure);

// Held while invoice numbers are given: by an issued invoice and by a stock billing run alike,
// so that two programs working on the firm take turns.
class InvoiceNumberLock {
public:
    explicit InvoiceNumberLock(const QString& invoicing_folder);

private:
    FileLock lock_;
};

// True when the digits of `a` make a higher number than those of `b`.
bool number_is_higher(const QString& a, const QString& b);
// The higher of two numbers, trimmed; a blank one loses.
QString higher_number(const QString& a, const QString& b);

// The highest invoice number (`Cfa`) that rows of `origin` carry in the journal table `table` of
// `folder`; empty when there are none or no such table. Reads only.
QString highest_posted_invoice_number(const QString& folder, const QString& table, const QString& origin);

// The record of the invoicing folder; a missing file is made with the defaults (drive letter
// `drive`) at once. Throws FileError when the file is there but cannot be read whole.
IssuedInvoiceRecord load_or_create_issued_invoice_record(const QString& invoicing_folder, const QString& drive);

// Issues one invoice under the record's lock, so that two programs working on the firm never
// give the same number: the record is read again, `issue` gets its number and does the work,
// and the record goes back with the next number. When `issue` throws, the record stays as it
// was. Returns the record as written.
IssuedInvoiceRecord issue_invoice_number(const QString& invoicing_folder,
                                         const std::function<void(const QString& number)>& issue);

// Writes `record` (the main window's copy) under the same lock; a higher number that another
// program issued meanwhile is kept, so the close never takes numbers back. Returns the record
// as written.
IssuedInvoiceRecord save_issued_invoice_record(const QString& invoicing_folder, IssuedInvoiceRecord record);

} // namespace morvel::invoicing
