#pragma once
#include <QString>
#include <vector>

namespace morvel::assets {

// One action of the fixed-assets program's main menu and the group its button stands in.
struct AssetMenuAction {
    QString name;     // object name of the action ("acDdmAktualizace")
    QString caption;  // button text
    int group = 0;    // 1 long-term assets, 2 small assets, 3 other; 0 = the bottom bar ("Konec")
    bool needsFirm = false;  // refused with "Nejdříve vyberte firmu." while no firm is open
};

const std::vector<AssetMenuAction>& asset_menu_actions();
const AssetMenuAction* find_asset_action(const QString& name);
// The caption of a button group.
QString asset_group_caption(int group);

} // namespace morvel::assets
