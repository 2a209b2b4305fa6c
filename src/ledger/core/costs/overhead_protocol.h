#pragma once
#include "ledger/core/costs/overhead_plan.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct FirmSetup;

// "rozpuštěné režie": `Rezie` at the end of one month, by overhead row.
report::Report overhead_protocol_report();
report::DataSources overhead_protocol_sources(store::Database& ledger_db, const OverheadPlan& plan, int month,
                                              int year, const FirmSetup& firm,
                                              const QDateTime& printed = QDateTime::currentDateTime());

} // namespace morvel::ledger
