#pragma once
#include "assets/core/depreciation/asset_tax_depreciation.h"

#include <QString>

namespace morvel::assets {

// The hint beside an asset's yearly tax depreciation: the law's straight-line rate for the asset's
// group and year in parentheses ("(22,25)", "(???)" when no rate applies) when the entered rate
// differs from it, "D=Ú" when the tax depreciation follows the accounting one, and empty when
// there is nothing to say: tax values not tracked, an accelerated year entered, no group entered,
// nothing left to depreciate, or the rate is the law's.
QString tax_rate_hint(const AssetTaxBasis& basis, bool tax_values_tracked, bool group_entered);

// The straight-line rate the income tax act allows the asset this year (first year, further
// years, after an increase of the price); none for an accelerated or equal-to-accounting asset
// or a group without rates.
std::optional<double> legal_tax_rate(const AssetTaxBasis& basis);
// The question a card asks before saving a rate above the legal one ("Sazba 20 % je vyšší než
// zákonná 11 %. Uložit?"); empty when the rate is within the law.
QString tax_rate_above_law_question(const AssetTaxBasis& basis);

} // namespace morvel::assets
