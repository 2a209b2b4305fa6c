#include "stock/main_window/stock_menu.h"

namespace morvel::stock {

namespace {

StockMenuAction action(const char* name, const char* caption, int group, bool firm) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption), group, firm};
}

} // namespace

const std::vector<StockMenuAction>& stock_menu_actions() {
    // "Prohlížení pohybů" needs a firm too: without one there is no movement table to open.
    static const std::vector<StockMenuAction> actions{
        action("acNastaveni", "Nastavení parametrů", 1, true),
        action("acMaterialoveSkupiny", "Materiálové skupiny", 1, true),
        action("acDruhyPohybu", "Druhy pohybů", 1, true),
        action("acTiskCeniku", "Tisk ceníku", 2, true),
        action("acTiskPohybu", "Tisk pohybů", 2, true),
        action("acInventurniSoupis", "Inventurní soupis", 2, true),
        action("acProhlizeniCeniku", "Ceník a skladové karty", 3, true),
        action("acTiskDokladu", "Tisk skladových dokladů", 3, true),
        action("acProhlizeniPohybu", "Prohlížení pohybů", 3, true),
        action("acCenikPohyby", "Zadávání měsíčních pohybů", 3, true),
        action("acUcetniPredpis", "Účetní předpis", 3, true),
        action("acZuctovaniZasob", "Zúčtování zásob", 3, true),
        action("acDohraniSouboru", "Dohrání souborů", 4, true),
        action("acRocniPrevod", "Roční převod", 4, true),
        action("acKontrolaStavuZasob", "Kontrola stavu zásob", 4, true),
        action("acKonec", "Konec", 0, false),
    };
    return actions;
}

const StockMenuAction* find_stock_action(const QString& name) {
    for (const StockMenuAction& a : stock_menu_actions())
        if (a.name == name) return &a;
    return nullptr;
}

} // namespace morvel::stock
