#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::store {
class Database;
}

namespace morvel::assets {

// "účetní předpis": the posting rules in the order of their code and accounts (dataset "predpis").
report::DataSources posting_rules_sources(store::Database& assets_db);
report::Report posting_rules_report(const ledger::FirmSetup& firm, int year, const QDateTime& printed);

} // namespace morvel::assets
