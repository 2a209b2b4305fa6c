#pragma once
#include <functional>

namespace morvel::payroll {

// Registers the hub's own prints: the pay list, the payment lists, the cash breakdown, the pay
// slips and the pay-list browser; the later prints of the hub register themselves beside them.
void register_monthly_prints();
// The month's control prints: the minimum health-insurance test, standing salaries, pension
// contributions, the attendance grid, and the pension-fund record around its window.
void register_monthly_reviews();
// The month's overviews of wages and taxes: the tax protocol, the gross-wage overviews and the
// time worked.
void register_wage_overviews();

class MonthlyOutputsWindow;
struct PensionFundRecord;
// The pension-fund output window, shown with the record's fields to edit; set when that window is
// built, empty until then.
using PensionFundWindow = std::function<void(MonthlyOutputsWindow& hub, PensionFundRecord& record)>;
PensionFundWindow& pension_fund_window();

// The month's remittances of tax and insurance on the "Odvody" page: the template report from 2025,
// the summary window for earlier years.
void register_remittances();

} // namespace morvel::payroll
