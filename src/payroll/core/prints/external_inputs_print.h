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

namespace morvel::payroll {

// The copy of the piece-work price list as printed: the firm's head, "OPIS  SOUBORU" and one line
// a work number with its text and rate.
report::Report external_inputs_report();
// Its rows (dataset "radky", by work number) and the head's values.
report::DataSources external_inputs_print_sources(store::Database& payroll, const ledger::FirmSetup& firm, int year,
                                                  const QDateTime& printed);

} // namespace morvel::payroll
