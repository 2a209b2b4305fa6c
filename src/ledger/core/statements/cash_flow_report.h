#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/statements/cash_flow.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {

// "PŘEHLED  O  PENĚŽNÍCH  TOCÍCH" (TForm114): a page per `strana`, a row's amount on its last
// text line, thin and thick lines under the statutory rows.
report::Report cash_flow_report();
report::DataSources cash_flow_sources(const QList<CashFlowFigure>& figures, int year, int month,
                                      const FirmSetup& firm);

} // namespace morvel::ledger
