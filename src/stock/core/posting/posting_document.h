#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>
#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// "účetní doklad zásoby": exactly the journal rows one posting run wrote (dataset "zasoby").
report::DataSources posting_document_sources(store::Database& ledger_db, const QList<qint64>& row_ids);

// `batch_line`: "zúčtováno celkově  -  dávka  5" or "zúčtováno dle dokladů  -  dávka  5".
report::Report posting_document_report(const ledger::FirmSetup& firm, int month, int year, const QString& batch_line,
                                       const QDateTime& printed);

// A journal row's account as the document shows it: "501/002-01 005", dots for a blank account.
QString posting_document_account(int su, int au, int st, int activity);
// Natural units "NJ1 / NJ2", each "..." when blank.
QString posting_document_units(double nj1, double nj2);

} // namespace morvel::stock
