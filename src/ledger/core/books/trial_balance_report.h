#pragma once
#include "ledger/core/books/book_report_frame.h"
#include "ledger/core/books/trial_balance_lines.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {

// "obratová předvaha": narrow on A4 upright (opening, period, closing), wide on A4 across
// (state at 1 January, period, from January, closing, account name).
report::Report trial_balance_report(bool wide);

// The lines and the column headings of one printing.
report::DataSources trial_balance_sources(const QList<TrialBalanceLine>& lines, const TrialBalanceOptions& options,
                                          const FirmSetup& firm);

} // namespace morvel::ledger
