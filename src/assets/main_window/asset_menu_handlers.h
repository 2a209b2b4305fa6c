#pragma once
#include <QString>

namespace morvel::assets {

class AssetMainWindow;

// Runs the handler of a main-menu action; an action whose window is not built yet says so.
void run_asset_handler(const QString& name, AssetMainWindow& window);

} // namespace morvel::assets
