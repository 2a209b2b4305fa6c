#include "assets/core/depreciation/accounting_months.h"

#include "shared/core/amounts.h"
#include "shared/core/depreciation/depreciation_schedule.h"

#include <cmath>

namespace morvel::assets {

bool held_in_month(const AssetHolding& holding, int month) {
    if (holding.placed_year > holding.accounting_year) return false;
    if (holding.placed_year == holding.accounting_year && month < holding.placed_month) return false;
    return !(holding.disposal_month && *holding.disposal_month != 0 && month >= *holding.disposal_month);
}

double month_depreciation_of_price(double price, double annual_percent) {
    if (annual_percent == 0) return 0;
    return round_up_to_crowns(price * annual_percent / 12 / 100);
}

void enter_month_price(AccountingMonths& months, int month, double price, double annual_percent) {
    if (month < 1 || month > 12) return;
    const double depreciation = month_depreciation_of_price(price, annual_percent);
    for (int k = month; k <= 12; ++k) {
        months.prices[k - 1] = price;
        months.depreciation[k - 1] = depreciation;
    }
}

bool price_changed_within_year(const AssetHolding& holding, const AccountingMonths& months) {
    for (int k = 2; k <= 12; ++k)
        if (held_in_month(holding, k - 1) && held_in_month(holding, k) && months.prices[k - 2] != months.prices[k - 1])
            return true;
    return false;
}

void recompute_accounting_months(const AccountingBasis& basis, AccountingMonths& months) {
    if (basis.name.contains(QStringLiteral("!!!"))) return;
    // 13 is the register's own mark of an asset not disposed of.
    if (const std::optional<int> disposal = basis.holding.disposal_month; disposal && *disposal != 13) {
        for (int k = std::max(*disposal, 1); k <= 12; ++k) months.prices[k - 1] = months.depreciation[k - 1] = 0;
        return;
    }
    const AssetHolding& holding = basis.holding;
    // An asset placed in an earlier year is depreciated all twelve months.
    const int placed = holding.placed_year == holding.accounting_year ? holding.placed_month : 0;
    const bool changed = price_changed_within_year(holding, months);
    std::array<double, 12> depreciation{};
    const bool anything_left = std::fabs(basis.price) >= 0.001
                               && std::fabs(basis.price - basis.accumulated - basis.residual) >= 0.001;
    if (anything_left && changed) {
        for (int k = 0; k < 12; ++k) depreciation[k] = month_depreciation_of_price(months.prices[k], basis.annual_percent);
    } else if (anything_left) {
        depreciation = straight_line_schedule({basis.price, basis.accumulated, basis.residual, basis.annual_percent,
                                               placed + 1, 12})
                           .months;
    }
    months.depreciation = depreciation;
    if (changed) return;  // the typed prices stand
    for (int k = 1; k <= 12; ++k) months.prices[k - 1] = k < placed ? 0 : basis.price;
}

std::optional<int> first_over_depreciated_month(const AssetHolding& holding, double accumulated_at_start,
                                                const AccountingMonths& months) {
    AmountSum accumulated;
    accumulated.add(accumulated_at_start);
    for (int k = 1; k <= 12; ++k) {
        accumulated.add(months.depreciation[k - 1]);
        const double sum = accumulated.value();
        if (held_in_month(holding, k) && compare_amounts(sum, months.prices[k - 1]) == 1) return k;
    }
    return std::nullopt;
}

QString over_depreciation_message(int month) {
    return QStringLiteral("POZOR: dochází k přeodepsání v měsíci %1 - opravte !!!").arg(month);
}

} // namespace morvel::assets
