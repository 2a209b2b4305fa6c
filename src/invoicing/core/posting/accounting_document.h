#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/report_model.h"

namespace morvel::invoicing {

// The accounting document printed after a posting into the provisional journal (dataset
// "doklad" of ledger::written_rows_sources: exactly the rows the save appended): the firm's
// header, `title_line`, one line a row with the account as "311/000-05 100", the two sides and
// the invoice number, the totals, the posting date and `month_line`, and places to sign.
report::Report accounting_document_report(const ledger::FirmSetup& firm, int year, const QString& title_line,
                                          const QString& month_line);

// "ÚČETNÍ  DOKLAD  č.  41" and "Zúčtováno  v  měsíci  3/2026" of an invoice posting.
QString posting_title_line(const QString& document_number);
QString posting_month_line(int month, int year);

} // namespace morvel::invoicing
