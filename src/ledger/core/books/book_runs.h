#pragma once
#include "ledger/core/books/book_period.h"
#include "ledger/core/run_progress.h"
#include "ledger/core/books/trial_balance_lines.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <optional>

namespace morvel::ledger {

struct LedgerSession;

// A book ready for the preview: its form and its data.
struct PreparedBook {
    report::Report report;
    report::DataSources sources;
};

// The general ledger of the open firm: read from the journal as its pages are laid out.
PreparedBook general_ledger_book(LedgerSession& session, const BookPeriod& period, bool wide);

// The trial balance; nothing when the run was interrupted. Its work table is gone on return.
std::optional<PreparedBook> trial_balance_book(LedgerSession& session, const TrialBalanceOptions& options,
                                               const RunProgress& progress);

// The cash book of the control record's cash account, `analytic` -1 for all its analytic
// accounts; nothing when interrupted. Its work table is gone on return.
std::optional<PreparedBook> cash_book(LedgerSession& session, const BookPeriod& period, int analytic,
                                      const RunProgress& progress);

} // namespace morvel::ledger
