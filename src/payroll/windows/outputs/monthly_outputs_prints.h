#pragma once
#include <functional>

namespace morvel::payroll {

// Registers the hub's own prints: the pay list, the payment lists, the cash breakdown, the pay
// slips and the pay-list browser; the later prints of the hub register themselves beside them.
void register_monthly_prints();
// The month's control prints: the minimum health-insurance test, standing salaries, pension
// contributions and the attendance grid.
void register_monthly_reviews();
// The month's overviews of wages and taxes: the tax protocol, the gross-wage overviews and the
// time worked.
void register_wage_overviews();

// The month's remittances of tax and insurance on the "Odvody" page: the template report from 2025,
// the summary window for earlier years.
void register_remittances();

} // namespace morvel::payroll
