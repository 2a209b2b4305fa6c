#pragma once
#include "assets/core/small_assets/small_asset.h"

#include <QList>
#include <QStringList>

class QStandardItem;

namespace morvel::assets {

// The grid columns of an item line: those of the register list, or without the keys and the
// asset account (the views by room, person and group). The first cell holds the row number.
QStringList small_asset_headers(bool with_keys_and_accounts);
QList<QStandardItem*> small_asset_cells(const SmallAsset& a, bool with_keys_and_accounts);

} // namespace morvel::assets
