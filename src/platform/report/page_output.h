#pragma once
#include "platform/report/report_document.h"

#include <QString>

class QPagedPaintDevice;

namespace morvel::report {

// Pages from `from` to `to` (1-based, inclusive; 0 = up to the last page).
struct PageRange {
    int from = 1;
    int to = 0;
};

struct PrintOptions {
    QString printer;     // printer name; empty = the system's default printer
    int copies = 1;
    PageRange pages;
    QString output_file; // non-empty: print into this PDF file instead of a printer
};

// Lays out the rest of the report and writes the pages into a PDF file (written under a temporary
// name and renamed over an older file). Throws ReportError when the file cannot be written.
void write_pdf(ReportDocument& doc, const QString& path, PageRange pages = {});

// Lays out the rest of the report and prints it. Throws ReportError when the named printer is
// missing or cannot be opened.
void print_report(ReportDocument& doc, const PrintOptions& options);

// Paints the pages of a range on a paged device opened by the caller.
void paint_pages(const ReportDocument& doc, QPagedPaintDevice& device, PageRange pages);

// The range clipped to the document's pages; first > last when empty.
std::pair<int, int> clip_range(const ReportDocument& doc, PageRange pages);

} // namespace morvel::report
