#include "payroll/core/paylist/summary_statistics_items.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/paylist/pay_list_layout.h"

namespace morvel::payroll {

QStringList summary_statistics_items(const PayrollSettingsRecord& layout, const std::function<QString(int)>& column_name) {
    QStringList items{QStringLiteral("51:   -dny odpracované       ne"), QStringLiteral("52:   -dny neodpracované     ne"),
                      QStringLiteral("53:   -hodiny odpracované    ne"), QStringLiteral("54:   -hodiny neodpracované  ne"),
                      QStringLiteral("55:   -hodiny vedl.poměr     ne")};
    for (int module = 1; module <= pay_list_module_count; ++module) {
        const int first = layout.module_first_column(module);
        // A column 0 is a module left out of the layout; it has nothing to sum.
        if (first == 0) continue;
        const int last = is_range_module(module) ? layout.module_last_column(module) : first;
        for (int column = first; column <= last; ++column)
            items << QStringLiteral("%1: %2-%3  ne")
                         .arg(module, 2, 10, QLatin1Char('0'))
                         .arg(column, 2, 10, QLatin1Char('0'))
                         .arg(column_name(column).leftJustified(20, QLatin1Char(' '), true));
    }
    return items;
}

} // namespace morvel::payroll
