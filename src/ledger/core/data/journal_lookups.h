#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The posting date ("d.m.yyyy") of the first journal row of document `doklad`; empty for 0, when
// no row has that number or the row has no posting date.
QString journal_date_by_document(store::Database& ledger_db, int doklad);

// The same for invoice number `cfa` as typed; a text that is not a number finds nothing.
QString journal_date_by_invoice(store::Database& ledger_db, const QString& cfa);

// Debit and credit sums of the rows of document `doklad` already in the journal for a month.
struct JournalDocumentSums {
    double debit = 0;
    double credit = 0;
};
JournalDocumentSums document_totals(store::Database& ledger_db, int month, int year, int doklad);

// The name (`Text`) of cost centre `centre` in Stredisk.db of the ledger folder; empty when the
// table or the centre is missing.
QString cost_centre_text(store::Database& ledger_db, int centre);

} // namespace morvel::ledger
