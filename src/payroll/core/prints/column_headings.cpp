#include "payroll/core/prints/column_headings.h"

namespace morvel::payroll {

void add_column_headings(report::ReportBuilder& b, std::initializer_list<ColumnHeading> headings) {
    for (const ColumnHeading& h : headings) {
        b.text(QString::fromUtf8(h.top), h.x, 0, h.w, 4.5);
        if (h.right) b.right();
        // Looks at the first character, so bottom must point to a string, if only an empty one.
        if (*h.bottom) {
            b.text(QString::fromUtf8(h.bottom), h.x, 4.5, h.w, 4.5);
            if (h.right) b.right();
        }
    }
}

} // namespace morvel::payroll
