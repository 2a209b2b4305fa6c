#pragma once
#include "platform/report/report_document.h"

#include <vector>

namespace morvel::report {

// The report as a table for workbooks and web pages: one row per printed title, column header (once),
// group header, detail, group footer and summary band; page bands are left out. Columns follow the
// detail band's text items from left to right; an item of another band goes to the column it
// overlaps most.
struct TableCell {
    QVariant value;      // numbers as numbers, everything else as the printed text
    QString format;      // the item's number format
    bool bold = false;
};

struct TableRow {
    BandKind kind = BandKind::Detail;
    std::vector<TableCell> cells;  // one per column; a cell without value is empty
};

struct TableView {
    int columns = 0;
    std::vector<TableRow> rows;
};

// Lays out the rest of the report first.
TableView table_view(ReportDocument& doc);

} // namespace morvel::report
