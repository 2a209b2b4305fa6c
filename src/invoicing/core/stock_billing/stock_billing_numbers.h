#pragma once
#include "invoicing/core/control/invoice_numbers.h"
#include "invoicing/core/control/stock_invoicing_record.h"
#include "invoicing/core/numbering/invoice_series.h"
#include "invoicing/core/stock_billing/stock_invoices.h"

#include <QString>

namespace morvel::invoicing {

// Takes `count` numbers in a row under the invoice lock of every year of the series (the
// reservation's `first` the run's first number), from `typed` or a higher one that the control
// record on disk or a posted stock invoice already reached, skipping every number that an issued
// invoice, the ledger, the other year of the series or another window holds; saves the record with
// the number after them at once, so that a run started meanwhile, here or in another program,
// numbers after them, and holds them against other windows while the reservation lives. Throws
// FileError.
InvoiceNumberReservation reserve_stock_numbers(const InvoiceNumberSources& sources, const QString& typed, int count,
                                               int structure);

// What the user is told when the run was numbered from a higher number than the one typed in
// "Číslovat od" (one the series has already given or that is held); empty when it starts there.
QString raised_first_number_note(const QString& typed, const QString& first);

// Gives the numbers of a cancelled run back, only while no later run took numbers after them, and
// lets go of them under the same lock. Returns the number the next run starts from.
QString release_stock_numbers(const QString& invoicing_folder, InvoiceNumberReservation& reservation);

// Numbers the invoices of a run from `first` by the number structure.
void number_stock_invoices(QList<StockInvoice>& invoices, const QString& first, int structure);

// Writes the settings under the invoice lock; a higher next number on disk (a run of another
// program) is kept, so that no close takes numbers back. Returns the record as written.
StockInvoicingRecord save_stock_invoicing_record(const QString& invoicing_folder, StockInvoicingRecord record);

} // namespace morvel::invoicing
