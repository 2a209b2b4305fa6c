/*
 * Holds the one table of main-menu actions, from which the window takes its buttons and firm
 * rules. The table is built on the first call and then stays unchanged, so a pointer from
 * find_asset_action remains valid while the program runs.
 */
#include "assets/main_window/asset_menu.h"

namespace morvel::assets {

namespace {

// The firm rule follows from the group: group 1 gives needsFirm true, group 0 gives false, which
// lets "Konec" work with no firm open.
AssetMenuAction asset_action(const char* name, const char* caption, int group) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption), group, group != 0};
}

} // namespace

const std::vector<AssetMenuAction>& asset_menu_actions() {
    static const std::vector<AssetMenuAction> actions{
        asset_action("acDmAktualizace", "Aktualizace", 1),
        asset_action("acDmZuctovani", "Zúčtování", 1),
        asset_action("acDmTisk", "Tisk", 1),
        asset_action("acDdmMistnosti", "Místnosti", 2),
        asset_action("acDdmOsobySkupiny", "Osoby a skupiny", 2),
        asset_action("acDdmAktualizace", "Aktualizace", 2),
        asset_action("acDdmTisk", "Tisk", 2),
        asset_action("acDdmVybery", "Výběry", 2),
        asset_action("acInventurniSoupis", "Inventurní soupis a místní seznam", 3),
        asset_action("acRocniPrevody", "Roční převod", 3),
        asset_action("acPrevodDaz2Dhim", "Převod DAZ do DHIM", 3),
        asset_action("acKonec", "Konec", 0),
    };
    return actions;
}

// The comparison is exact, letter case included; an unknown name gives null, which the caller must
// test.
const AssetMenuAction* find_asset_action(const QString& name) {
    for (const AssetMenuAction& a : asset_menu_actions())
        if (a.name == name) return &a;
    return nullptr;
}

QString asset_group_caption(int group) {
    switch (group) {
    case 1: return QStringLiteral("Dlouhodobý majetek");
    case 2: return QStringLiteral("Drobný dlouhodobý majetek");
    case 3: return QStringLiteral("Různé");
    default: return {};
    }
}

} // namespace morvel::assets
