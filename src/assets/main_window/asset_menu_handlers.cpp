#include "assets/main_window/asset_menu_handlers.h"

#include "assets/main_window/asset_main_window.h"
#include "shared/widgets/program_frame.h"

#include <QHash>
#include <functional>

namespace morvel::assets {

namespace {

using AssetHandler = std::function<void(AssetMainWindow&)>;

const QHash<QString, AssetHandler>& asset_handlers() {
    static const QHash<QString, AssetHandler> map{
        {QStringLiteral("acKonec"), [](AssetMainWindow& w) { w.close(); }},
    };
    return map;
}

} // namespace

void run_asset_handler(const QString& name, AssetMainWindow& window) {
    const auto found = asset_handlers().find(name);
    if (found == asset_handlers().end()) {
        show_not_available(&window);
        return;
    }
    found.value()(window);
}

} // namespace morvel::assets
