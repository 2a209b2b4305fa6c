#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The accounting document printed after "Zapsat a doklad": exactly the journal rows that write
// produced, found by their counters, never "rows above a remembered counter" (other programs
// may have appended meanwhile).

// The rows of `ids` in their order of writing (dataset "doklad").
report::DataSources written_rows_sources(store::Database& ledger_db, const QList<qint64>& ids);
// "ÚČETNÍ DOKLAD č. " + the document number, one line a row, totals at the foot.
report::Report written_document_report(const QString& document_number);

} // namespace morvel::ledger
