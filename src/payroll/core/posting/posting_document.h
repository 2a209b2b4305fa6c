#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>
#include <QList>

namespace morvel::report {
class ReportBuilder;
}

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The accounting documents of the payroll postings: exactly the journal rows one run wrote (by
// their ids, never "rows above a remembered count"), dataset "doklad".
enum class PostingDocumentKind {
    Wages,     // "účetní doklad mzdy": grouped by the posting item's first digit
    Machines,  // "účetní doklad mechanizace": with the hours
};

// The head of every payroll posting print, in its page header band: the firm's lines and IČO at
// the left, the date and time of printing and the year at the right.
void add_firm_heading(report::ReportBuilder& b, const ledger::FirmSetup& firm, int year, const QDateTime& printed);

// The group title of a wage posting item by its code's first digit; empty for a digit without
// one (the row keeps the previous title).
QString wage_item_group_title(int code);
// A journal row's account as the documents print it: "521/001-03 110", dots for a blank account.
QString posting_document_account_text(int su, int au, int centre, int output);

struct MachineCosts;

// "ZÚČTOVÁNÍ  MECHANIZACE": the computed machine costs the user agrees to before they are posted
// (dataset "stroje").
report::DataSources machine_costs_sources(const MachineCosts& costs);
report::Report machine_costs_report(const ledger::FirmSetup& firm, int month, int year, const QDateTime& printed);

report::DataSources posting_document_sources(store::Database& ledger_db, const QList<qint64>& row_ids);
report::Report posting_document_report(PostingDocumentKind kind, const ledger::FirmSetup& firm, int month, int year,
                                       int batch, const QDateTime& printed);

} // namespace morvel::payroll
