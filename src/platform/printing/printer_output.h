#pragma once
#include "platform/report/page_output.h"

namespace morvel::report {

struct PrintOptions {
    QString printer;     // printer name; empty = the system's default printer
    int copies = 1;
    PageRange pages;
    QString output_file; // non-empty: print into this PDF file instead of a printer
};

// Lays out the rest of the report and prints it. Throws ReportError when the named printer is
// missing or cannot be opened.
void print_report(ReportDocument& doc, const PrintOptions& options);

} // namespace morvel::report
