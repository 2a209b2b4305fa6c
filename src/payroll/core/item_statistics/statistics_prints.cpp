/*
 * Formats the cells of the statistics prints and places their columns. Headings and detail fields
 * are laid out from the same column list, so x, width and alignment agree between them.
 */
#include "payroll/core/item_statistics/statistics_prints.h"

#include "platform/report/report_builder.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::payroll {

bool near_zero(double x) { return std::fabs(x) <= 0.001; }

// A rounding residue such as -0.0004 prints as the zero mark, not as an amount.
QString statistics_amount(double x) { return near_zero(x) ? QStringLiteral("...  ") : format_grouped(x); }

QString statistics_count(int n) { return n == 0 ? QStringLiteral("..") : QString::number(n); }

QString statistics_mean(double x) { return x == 0 ? QStringLiteral("..") : format_grouped(x); }

void add_statistics_headings(report::ReportBuilder& b, const std::vector<StatisticsColumn>& columns, double top) {
    for (const StatisticsColumn& c : columns)
        for (int line = 0; line < 3; ++line)
            if (*c.lines[line]) {
                // The offset goes by the line's index, so an empty first line still keeps its 4.5
                // mm and the second stays level with its neighbours.
                b.text(QString::fromUtf8(c.lines[line]), c.x, top + 4.5 * line, c.w, 4.5);
                if (c.right) b.right();
            }
}

void add_statistics_fields(report::ReportBuilder& b, const std::vector<StatisticsColumn>& columns) {
    for (const StatisticsColumn& c : columns) {
        b.field(QLatin1String(c.field), c.x, 0, c.w, 4.5);
        if (c.right) b.right();
    }
}

} // namespace morvel::payroll
