#pragma once
#include <QString>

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

} // namespace morvel::invoicing
