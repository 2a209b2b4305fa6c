#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>
#include <QStringList>

namespace morvel::ledger {

struct FirmSetup;

// "zúčtování nedokončené výroby" (TForm84): the run's protocol lines in a fixed-pitch font.
report::Report wip_protocol_report();
report::DataSources wip_protocol_sources(const QStringList& lines, int month, int document, int year,
                                         const FirmSetup& firm, const QDateTime& printed = QDateTime::currentDateTime());

} // namespace morvel::ledger
