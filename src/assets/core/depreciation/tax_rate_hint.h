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

} // namespace morvel::assets
