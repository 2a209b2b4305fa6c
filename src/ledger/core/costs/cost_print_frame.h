#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_builder.h"

#include <QDateTime>

namespace morvel::ledger {

struct FirmSetup;

// The frame of the cost-accounting prints: the firm's lines, "IČ", "Datum: ", "Čas: " and
// "Rok: " in a title band of `title_height` mm (its own texts go below 22 mm); the lines of the
// print are the dataset "radky", and the variables "obdobi", "nadpis" and "omezeni" hold the
// texts a run sets.
void begin_cost_print(report::ReportBuilder& b, double width, double title_height);
// "Konec stránky: " with the page number, and the closing line.
void end_cost_print(report::ReportBuilder& b, double width, const QString& closing);

// The colour a block of an output and a centre prints in: green for all outputs of all centres,
// black for one real output of one real centre, blue for the sums in between.
QString cost_block_colour(int output, int centre);

report::DataSources cost_print_sources(std::shared_ptr<report::Dataset> lines, const FirmSetup& firm, int year,
                                       const QDateTime& printed);

} // namespace morvel::ledger
