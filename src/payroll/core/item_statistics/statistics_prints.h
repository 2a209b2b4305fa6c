#pragma once
#include <QString>

#include <vector>

namespace morvel::report {
class ReportBuilder;
}

namespace morvel::payroll {

// An amount the reports take for zero: within 0.001 of it.
bool near_zero(double x);

// The amount cells of the item statistics' prints: "1 234,50", or the zero mark for an amount
// within 0.001 of zero.
QString statistics_amount(double x);
// A count: ".." for 0, else the number.
QString statistics_count(int n);
// A mean to hundredths: ".." for exactly 0, else "0,91".
QString statistics_mean(double x);

// A column of a list print: its heading of up to three lines over the detail field of that name.
struct StatisticsColumn {
    const char* lines[3];  // "" for a line the heading does not use
    const char* field;
    double x, w;
    bool right;  // numbers are right-aligned, their headings too
};
// The headings in the current band from `top`, 4.5 mm a line.
void add_statistics_headings(report::ReportBuilder& b, const std::vector<StatisticsColumn>& columns, double top);
// The detail fields in the current band, one line.
void add_statistics_fields(report::ReportBuilder& b, const std::vector<StatisticsColumn>& columns);

} // namespace morvel::payroll
