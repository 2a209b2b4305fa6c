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

// Lays out the rest of the report and writes the pages into a PDF file (written under a temporary
// name and renamed over an older file). Throws ReportError when the file cannot be written.
void write_pdf(ReportDocument& doc, const QString& path, PageRange pages = {});

// Paints the pages of a range on a paged device opened by the caller.
void paint_pages(const ReportDocument& doc, QPagedPaintDevice& device, PageRange pages);

// The range clipped to the document's pages; first > last when empty.
std::pair<int, int> clip_range(const ReportDocument& doc, PageRange pages);

} // namespace morvel::report
