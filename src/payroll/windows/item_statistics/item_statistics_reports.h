#pragma once

namespace morvel::payroll {

// Registers the reports of the item statistics window under their buttons.
void register_item_statistics_reports();

} // namespace morvel::payroll
