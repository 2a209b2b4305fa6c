#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct FirmSetup;

// "Náklady minulého roku": `Min_rok` by centre, output and account, with the years "roro" and
// "min_roro".
report::Report last_year_costs_report();
report::DataSources last_year_costs_sources(store::Database& ledger_db, const FirmSetup& firm, int year,
                                            const QDateTime& printed = QDateTime::currentDateTime());

} // namespace morvel::ledger
