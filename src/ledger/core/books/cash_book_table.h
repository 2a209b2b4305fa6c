#pragma once
#include "ledger/core/books/book_period.h"
#include "ledger/core/run_progress.h"
#include "ledger/core/work_table.h"

#include <memory>

namespace morvel::ledger {

// The cash book's work table `PK<n>`: per analytic account of the cash account its opening state
// (month 0: debits and credits before the first month, not netted; none when both are 0) and its
// journal rows of the period. Read in index `By_Tr1` (analytic account, month, date, row).
store::TableDef cash_book_table_def();

// `analytic` -1 takes every analytic account of the cash account. Nothing (and no table) when
// the run was interrupted. Progress is told every 25th row of the cash account.
std::unique_ptr<WorkTable> build_cash_book_table(store::Database& db, int cash_account, int analytic,
                                                 const BookPeriod& period, const RunProgress& progress);

} // namespace morvel::ledger
