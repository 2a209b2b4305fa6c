#pragma once
#include "ledger/core/books/book_period.h"
#include "ledger/core/books/book_report_frame.h"
#include "platform/report/report_model.h"

#include <memory>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct LedgerControlRecord;

// "hlavní kniha": narrow on A4 upright, wide (with batch and origin) on A4 across.
report::Report general_ledger_report(bool wide);

// The general ledger's lines, read from the journal as the report lays its pages out.
std::shared_ptr<report::Dataset> general_ledger_dataset(store::Database& db, const LedgerControlRecord& control,
                                                        const BookPeriod& period);

// "HLAVNÍ  KNIHA" and the period heading.
BookHeading general_ledger_heading(const FirmSetup& firm, const BookPeriod& period);

} // namespace morvel::ledger
