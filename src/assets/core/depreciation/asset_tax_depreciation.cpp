#include "assets/core/depreciation/asset_tax_depreciation.h"

#include "shared/core/depreciation/tax_depreciation.h"

#include <numeric>

namespace morvel::assets {

bool is_contribution_in_kind(const QString& first_note_line, int placed_year) {
    return first_note_line.left(5).toUpper() == QStringLiteral("VKLAD")
           && first_note_line.mid(6, 4) == QString::number(placed_year);
}

bool tax_price_increased(const AssetTaxBasis& basis) {
    if (basis.increase_year) return true;
    return basis.increase && basis.placed_year != basis.accounting_year;
}

namespace {

double tax_amount_to_store(const AssetTaxBasis& basis, double amount) {
    if (basis.follows_accounting)
        return std::accumulate(basis.accounting_depreciation.begin(), basis.accounting_depreciation.end(), 0.0);
    // Half a year's depreciation, not rounded: the law halves the amount, not the crowns.
    // A contribution in kind is halved in its year of placing only; later years take the whole rate.
    const bool contributed_this_year = basis.placed_year == basis.accounting_year &&
                                       is_contribution_in_kind(basis.first_note_line, basis.placed_year);
    if (basis.disposal_entered || contributed_this_year) return amount / 2;
    return amount;
}

} // namespace

double annual_asset_tax_depreciation(const AssetTaxBasis& basis) {
    const double entry_price = basis.entry_price.value_or(0) + basis.increase.value_or(0);
    double annual = basis.stored;
    if (basis.entry_price) {
        if (basis.percent)
            annual = tax_amount_to_store(basis, straight_line_tax_depreciation(entry_price, *basis.percent));
        if (basis.accelerated_year) {
            annual = tax_amount_to_store(basis, accelerated_tax_depreciation(basis.group, *basis.accelerated_year,
                                                                             entry_price, basis.accumulated,
                                                                             tax_price_increased(basis)));
            if (!is_tax_group(basis.group)) annual = 0;
        }
    }
    return tax_depreciation_cap(annual, entry_price, basis.accumulated);
}

} // namespace morvel::assets
