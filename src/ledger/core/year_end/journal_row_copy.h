#pragma once
#include "ledger/core/posting/journal_row.h"

#include <QStringList>

namespace morvel::store {
class Query;
}

namespace morvel::ledger {

// The row the query stands on as a row to append elsewhere: every column but `Pocitadlo` (new
// there) and `Kontrola`; VAT codes, amounts and bases only when not zero, `DPH_Doklad` only when
// not blank and `DATUM_PD` only from 1.1.1900 on. Blank values stay blank.
JournalRow copy_journal_row(const store::Query& row);

// The journal's columns as a select list, for reading rows to copy.
QString journal_copy_columns();

} // namespace morvel::ledger
