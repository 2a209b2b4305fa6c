#pragma once
#include "invoicing/core/control/invoice_numbers.h"

#include <QString>
#include <optional>

namespace morvel::invoicing {

// Where the numbers already given to issued invoices stand.
struct IssuedNumberSources {
    QString invoicing_folder;  // the control record, both archives and the provisional journal
    QString ledger_folder;     // the ledger's journal, which the transferred postings reached
};

// The highest number an issued invoice was given: an archived one (pages or data) or one
// posted as an issued invoice in either journal; empty when none was. Reads only.
QString highest_issued_number(const IssuedNumberSources& sources);

// The number the next issued invoice is offered, found under the invoice lock: the highest of
// `proposed` (the window's), the control record's next number and the one after the highest
// number already given, so that an invoice whose record was not saved (a crash, another program)
// is never numbered again.
QString next_free_invoice_number(const IssuedNumberSources& sources, const QString& proposed, int number_structure);

// True when `number` was already given to an issued invoice (archived or posted as one).
bool invoice_number_given(const IssuedNumberSources& sources, const QString& number);

// The warning for an invoice not issued because its number belongs to an issued invoice.
QString not_issued_text(const QString& number);

// What an issue asks for when it begins, before its preview.
struct IssuedNumberRequest {
    QString number;       // the number in the window
    bool chosen = false;  // the user typed it (or loaded an archived invoice); not the one the window offered
    bool archive = true;  // archived after the issue: a chosen number may then be issued over its archived copy
    int structure = 1;    // the record's number structure
};

// The number an issue holds from its beginning until it is written or cancelled.
struct IssuedNumberReservation {
    QString number;   // the invoice's number; when refused, the next free one to offer
    QString refusal;  // empty unless refused: the warning naming the number asked for
    std::optional<InvoiceNumberReservation> held;  // the control record's advance, to give back on a cancel
};

// Takes the invoice's number under the invoice lock and saves the control record's next number
// past it at once, so that another window or program numbers after it however long the preview
// stays open. A number the window offered that was taken meanwhile gives way to the next free one.
// A chosen number that an issued invoice holds (archives, journals) or that the record already
// passed (another window reserved it) is refused, unless it is issued over its own archived copy.
// Throws FileError.
IssuedNumberReservation reserve_issued_number(const IssuedNumberSources& sources, const IssuedNumberRequest& request);

// Gives a cancelled issue's number back while no later number was taken; otherwise the gap stays.
// Returns the control record's next number.
QString give_back_issued_number(const QString& invoicing_folder, const InvoiceNumberReservation& reservation);

} // namespace morvel::invoicing
