#pragma once
#include <QString>
#include <vector>

namespace morvel::livestock {

// One action of the livestock program's main menu and where its button stands.
struct LivestockMenuAction {
    QString name;     // object name of the action ("acStaje"), also its name in [Omezeni]
    QString caption;  // button text
    int column = 0;   // button column 1-3; 0 = the bottom bar ("Konec")
    bool needsFirm = true;  // refused with "Nejdříve vyberte firmu." while no firm is open
};

const std::vector<LivestockMenuAction>& livestock_menu_actions();
const LivestockMenuAction* find_livestock_action(const QString& name);

} // namespace morvel::livestock
