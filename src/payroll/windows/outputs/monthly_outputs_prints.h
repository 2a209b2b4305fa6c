#pragma once

namespace morvel::payroll {

// Registers the hub's own prints: the pay list, the payment lists, the cash breakdown, the pay
// slips and the pay-list browser; the later prints of the hub register themselves beside them.
void register_monthly_prints();

} // namespace morvel::payroll
