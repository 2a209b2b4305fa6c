#pragma once
#include "ledger/core/parameter_statements/statement_lines.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {

// "rozvaha - výsledovka": every page of the compiled statements on a page of its own, in a fixed
// font, with the contributory form's printed-only lines and the signature blocks of the forms.
report::Report statement_lines_report();
report::DataSources statement_lines_sources(const std::vector<StatementTextLine>& lines, StatementLayout layout);

// The lines as printed, page key first: what the report's dataset holds.
std::vector<StatementTextLine> printed_statement_lines(const std::vector<StatementTextLine>& lines,
                                                       StatementLayout layout);

} // namespace morvel::ledger
