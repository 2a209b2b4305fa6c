#include "payroll/core/paylist/summary_statistics_items.h"

#include "payroll/core/item_statistics/pay_list_extract.h"

namespace morvel::payroll {

QStringList summary_statistics_items(const PayrollSettingsRecord& layout, const std::function<QString(int)>& column_name) {
    QStringList items;
    for (const ExtractItem& item : extract_items(layout, column_name)) items << item.entry(false, true);
    return items;
}

} // namespace morvel::payroll
