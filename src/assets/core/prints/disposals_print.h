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

namespace morvel::assets {

// "SOUPIS  VYŘAZENÉHO  DDM  v roce <rok>" (TForm30): the disposals by month, each month with its
// sum, the grand total and the signature block of the stocktaking committee.
report::Report disposals_report();
report::DataSources disposals_sources(store::Database& assets_db, const ledger::FirmSetup& firm, int year,
                                      const QDateTime& printed = QDateTime::currentDateTime());

// "leden" ... "prosinec"; "???" for any other number.
QString czech_month_name(int month);

} // namespace morvel::assets
