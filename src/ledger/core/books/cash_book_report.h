/*
 * Splits the printed cash book into a layout and its data.
 */
#pragma once
#include "ledger/core/books/book_report_frame.h"
#include "ledger/core/books/cash_book_lines.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {

// "pokladní kniha" on A4 upright.
report::Report cash_book_report();
// One dataset row per line, in the order given.
report::DataSources cash_book_sources(const QList<CashBookLine>& lines, const BookPeriod& period,
                                      const FirmSetup& firm);

} // namespace morvel::ledger
