#pragma once
#include "ledger/core/books/book_period.h"
#include "ledger/core/run_progress.h"
#include "ledger/core/tables/journal_parts.h"
#include "ledger/core/work_table.h"

#include <memory>

namespace morvel::ledger {

// The trial balance's work table `OP<n>`: the journal's rows summed by synthetic account,
// analytic account, cost centre, year and month (the trial balance only adds them up, so the
// sums stand for the rows), and the distributed overheads of `Rezie` marked "xxx": the
// distribution of the month before the period enters the opening state and leaves within the
// period, the distribution of the last month enters the period. Read in index `By_Tr4`.
store::TableDef trial_balance_table_def();

// Builds the table; nothing (and no table) when the run was interrupted. Progress is told every
// 25th journal row. Without `by_centre` the cost centres are summed together (centre 0), read from
// the journal's balances index alone; by cost centre a journal of several parts of
// `rows_for_a_part` rows is read in parts on several cores.
std::unique_ptr<WorkTable> build_trial_balance_table(store::Database& db, const BookPeriod& period, bool by_centre,
                                                     const RunProgress& progress,
                                                     qint64 rows_for_a_part = journal_rows_for_a_part);

} // namespace morvel::ledger
