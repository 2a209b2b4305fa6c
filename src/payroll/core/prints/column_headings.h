#pragma once
#include "platform/report/report_builder.h"

#include <initializer_list>

namespace morvel::payroll {

// A column caption of a payroll list, of one or two lines, over its column.
struct ColumnHeading {
    const char* top;
    const char* bottom; // "" for a caption of one line
    double x, w;
    bool right; // numbers are right-aligned, their captions too
};

// The captions in the current band, 4.5 mm a line.
void add_column_headings(report::ReportBuilder& b, std::initializer_list<ColumnHeading> headings);

} // namespace morvel::payroll
