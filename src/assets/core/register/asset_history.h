#pragma once
#include "assets/core/register/year_search.h"
#include "platform/report/data_sources.h"

#include <stdexcept>

namespace morvel::assets {

// Thrown when a found line's row is no longer in its folder's register.
struct AssetHistoryGone : std::runtime_error {
    AssetHistoryGone() : std::runtime_error("Chyba - nelze pokračovat !!!") {}
};

// The asset's card over the found years, one year after another in the list's order: the monthly
// card ("karta", month 0 = 1 January, 1-12, 13 = the year's sum, 51-62 note lines) and the yearly
// card ("karta"). Each year's row is read afresh from its folder's register.
report::DataSources monthly_history_sources(const QList<FoundAsset>& years, bool with_notes);
report::DataSources yearly_history_sources(const QList<FoundAsset>& years);

} // namespace morvel::assets
