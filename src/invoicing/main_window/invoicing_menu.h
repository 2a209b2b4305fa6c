#pragma once
#include <QString>
#include <vector>

namespace morvel::invoicing {

// The panel of the main window an action's button stands on.
enum class MenuPanel { Issued, Books, Other, Bottom };

// One action of the invoicing main menu.
struct InvoicingAction {
    QString name;     // object name ("acFakturace")
    QString caption;  // button text
    MenuPanel panel;
    bool needsFirm;   // refused with "Nejdříve vyberte firmu." while no firm is open
};

const std::vector<InvoicingAction>& invoicing_actions();
const InvoicingAction* find_invoicing_action(const QString& name);

// The panels' titles, in the order they stand.
QString panel_title(MenuPanel panel);

} // namespace morvel::invoicing
