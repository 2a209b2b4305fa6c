#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_builder.h"

#include <QDateTime>

namespace morvel::ledger {

// What the frame of every book shows: the firm, the title, the period and when it was printed.
struct BookHeading {
    FirmSetup firm;
    QString title;
    QString period;
    int year = 0;
    QDateTime printed = QDateTime::currentDateTime();
};

// The books' shared frame: the title band with the firm's lines and "IČ" at the left, the title
// and period in the middle, "Datum: ", "Čas: " and "Rok: " at the right; and the page footer
// "Konec stránky: " with the page number. `width` is the printable width in mm.
void add_book_title(report::ReportBuilder& b, double width);
void add_book_page_footer(report::ReportBuilder& b, double width);
// A zero-high group on `oddil` that starts each section (grand total, recapitulation) on a page
// of its own.
void add_section_breaks(report::ReportBuilder& b);
void add_heading_sources(report::DataSources& sources, const BookHeading& heading);

// The lines of a book as the report's master dataset, with the frame's data; the frame's
// variables are named so that no column of the lines hides them.
report::DataSources book_sources(std::shared_ptr<report::Dataset> lines, const BookHeading& heading);
inline const QString book_lines_dataset = QStringLiteral("radky");

} // namespace morvel::ledger
