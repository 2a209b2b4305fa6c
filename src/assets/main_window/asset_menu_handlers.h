#pragma once
#include <QString>

namespace morvel::assets {

class AssetMainWindow;

// Runs the handler of a main-menu action; a name without a handler gets the kit's fallback answer.
void run_asset_handler(const QString& name, AssetMainWindow& window);

} // namespace morvel::assets
