#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_builder.h"

#include <QDateTime>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// The frame of the monthly prints: the firm's lines and "IČ" at the left, "Datum: ", "Čas: " and
// "Rok: " at the right, the title (variable "nadpis") and the restriction line ("omezeni") below
// them, over the lines of the print (dataset "radky").
void begin_output_print(report::ReportBuilder& b, double width);
// Adds to the summary band the caller started "<<<  konec tisku  >>>" at `summary_top` mm, then the
// page footer "Konec stránky: " with the page number.
void end_output_print(report::ReportBuilder& b, double width, double summary_top = 2);

// The general number format of the prints: as many decimals as the value has, a decimal comma.
QString general_amount(double x);

// A paper of its own size, upright, with the usual margins.
report::PageSetup custom_paper(double width, double height);

struct OutputHeading {
    QString title;
    QString restriction;
    int year = 0;
    QDateTime printed = QDateTime::currentDateTime();
};
report::DataSources output_print_sources(std::shared_ptr<report::Dataset> lines, const ledger::FirmSetup& firm,
                                         const OutputHeading& heading);

} // namespace morvel::payroll
