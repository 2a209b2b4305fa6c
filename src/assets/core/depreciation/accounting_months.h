#pragma once
#include <QString>

#include <array>
#include <optional>

namespace morvel::assets {

// When an asset is in the register, judged against the firm's accounting year.
struct AssetHolding {
    int accounting_year = 0;
    int placed_year = 0;
    int placed_month = 0;                // 0 when not entered
    std::optional<int> disposal_month;   // empty when not disposed of
};

// Held in `month` (1..12): placed by then, and not yet disposed of; the month of placing counts as
// held, the month of disposal does not.
bool held_in_month(const AssetHolding& holding, int month);

// An asset row's twelve accounting months: the entry price at each month's end and each month's
// depreciation, January first.
struct AccountingMonths {
    std::array<double, 12> prices{};
    std::array<double, 12> depreciation{};
};

// What the accounting months are computed from.
struct AccountingBasis {
    QString name;
    double annual_percent = 0;
    double price = 0;        // at 1 January, or at placing this year
    double accumulated = 0;  // at the same date
    double residual = 0;
    AssetHolding holding;
};

// Recomputes the months of an asset as its card changes. A name holding "!!!" keeps the months
// as typed; a disposal month only clears the months from it on. A price changed within the year
// depreciates each month from its own price; otherwise the year is spread over the months after
// placing.
void recompute_accounting_months(const AccountingBasis& basis, AccountingMonths& months);

// One month's depreciation of a price at an annual percent, whole crowns rounded up.
double month_depreciation_of_price(double price, double annual_percent);

// A price typed for `month`: that month is depreciated from it, and the price and depreciation
// carry into every later month.
void enter_month_price(AccountingMonths& months, int month, double price, double annual_percent);

// True when some month of the year holds a price different from the month before while the asset
// was held in both.
bool price_changed_within_year(const AssetHolding& holding, const AccountingMonths& months);

// The first held month whose accumulated depreciation reaches beyond its price, if any.
std::optional<int> first_over_depreciated_month(const AssetHolding& holding, double accumulated_at_start,
                                                const AccountingMonths& months);

// The refusal shown for that month.
QString over_depreciation_message(int month);

} // namespace morvel::assets
