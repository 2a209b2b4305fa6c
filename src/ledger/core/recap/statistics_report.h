#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::ledger {

struct FirmSetup;
struct MonthStatistics;

// "rozpis podkladů": the statistics of entered data of a month, one line per batch and the
// month's totals, under the firm's header.
report::Report statistics_report();

// The data of one printing: the batches (master "davky"), the firm (`firma`) and the variables
// of the title and the totals.
report::DataSources statistics_sources(const MonthStatistics& statistics, const FirmSetup& firm,
                                       const QDateTime& printed);

// "STATISTIKA  POŘÍZENÝCH  ÚDAJŮ  " + month + "/" + year
QString statistics_title(int month, int year);

} // namespace morvel::ledger
