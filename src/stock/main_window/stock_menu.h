#pragma once
#include <QString>
#include <vector>

namespace morvel::stock {

// One action of the stock program's main menu and where its button stands.
struct StockMenuAction {
    QString name;     // object name of the action ("acNastaveni")
    QString caption;  // button text
    int group = 0;    // button group 1-4; 0 = the bottom bar ("Konec")
    bool needsFirm = false;  // refused with "Nejdříve vyberte firmu." while no firm is open
};

const std::vector<StockMenuAction>& stock_menu_actions();
const StockMenuAction* find_stock_action(const QString& name);

} // namespace morvel::stock
