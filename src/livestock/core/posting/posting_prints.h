#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "livestock/core/posting/posting_rules.h"
#include "livestock/core/posting/posting_work.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::store {
class Database;
}
namespace morvel::report {
class ReportBuilder;
}

namespace morvel::livestock {

class LivestockCodeLists;
struct LivestockSession;

// The head every livestock print shares: the firm's lines, the print's date and time, the year.
struct LivestockPrintHead {
    ledger::FirmSetup firm;
    int year = 0;
    QDateTime printed;
};

// The head of the open firm printed now.
LivestockPrintHead livestock_print_head(const LivestockSession& session);

// The head of a livestock print: firm lines left, date, time and year right, the heading centred.
void add_livestock_print_head(report::ReportBuilder& b, const LivestockPrintHead& h, const QString& heading,
                              double width, const QString& second_line = {});
// "<<<  konec tisku  >>>" and the page footer `page_word` + the page number.
void add_livestock_print_end(report::ReportBuilder& b, double width, const QString& page_word);

// Natural units as the prints show them: empty when both are 0, else "3 / 300" with "..." for a zero.
QString natural_units_text(double nj1, double nj2);
// A number as it is, with a decimal comma: "12,5", "320000000007".
QString general_number_text(double x);

// TForm34 "tisk účetního předpisu - zvířata": one line per rule, grouped by category or movement.
report::Report rules_print_report(const LivestockPrintHead& head, RuleOrder order);
report::DataSources rules_print_sources(const QList<LivestockPostingRule>& rules, const LivestockCodeLists& lists,
                                        RuleOrder order);

// TForm31 "zúčtování zvířat - podklady": the month's posting work block by block.
report::Report working_papers_report(const LivestockPrintHead& head, int month);
report::DataSources working_papers_sources(const QList<PostingWorkRow>& rows, const LivestockCodeLists& lists);
// "1. zvířata evidovaná hromadně" ... by block.
QString posting_block_name(int block);

// TForm32 "účetní doklad zvířata": the journal rows the posting appended, by kind, with totals.
report::Report livestock_document_report(const LivestockPrintHead& head, int month, int batch);
report::DataSources livestock_document_sources(store::Database& ledger_db, const QList<qint64>& ids);

} // namespace morvel::livestock
