#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::store {
class Database;
}
namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::stock {

// "zúčtovací předpis" (TForm22): the posting rules in stored order, a heading per material group
// with its name and asset account, a line per movement type with its counter account, natural
// unit and name.
report::Report posting_rules_report();
report::DataSources posting_rules_sources(store::Database& stock_db, const ledger::FirmSetup& firm, int year,
                                          const QDateTime& printed = QDateTime::currentDateTime());

} // namespace morvel::stock
