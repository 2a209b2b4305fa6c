#include "payroll/windows/item_statistics/item_statistics_reports.h"

#include "payroll/windows/item_statistics/item_statistics_window.h"

namespace morvel::payroll {

void register_item_statistics_reports() {}

} // namespace morvel::payroll
