#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/parameter_statements/parameter_table.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {

// "parametry pro sestavení výkazů": every row of a parameter table, grouped by statement.
report::Report parameter_table_report();
report::DataSources parameter_table_sources(const QList<ParameterRow>& rows, StatementLayout layout,
                                            const FirmSetup& firm, int year);

} // namespace morvel::ledger
