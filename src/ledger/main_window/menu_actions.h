#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace morvel::ledger {

// Where an action's button stands on the main window.
enum class MenuBand {
    Left,   // code lists and outputs
    Middle, // daily work
    Right,  // costing, VAT and statements
    Former, // "Původní": the former reports
    Top,    // beside the firm label
    Bottom, // "Konec"
    None,   // no button
};

// One action of the ledger's main menu.
struct MenuActionDef {
    QString name;    // object name of the action ("acMesicniUctovani")
    QString caption; // button text
    MenuBand band = MenuBand::None;
    bool needsFirm = false;        // tag 1: refused while no firm is open
    bool refusedInForeign = false; // refused in a foreign-currency ledger folder
    QString notice;                // shown before the foreign-currency guard
    QString hint;
};

const std::vector<MenuActionDef>& ledger_menu_actions();
const MenuActionDef* find_menu_action(const QString& name);

QString no_firm_text();             // "Nejdříve vyberte firmu."
QString foreign_currency_refusal(); // "V adresáři pro cizí měnu je tato volba nepřístupná."

// The message that refuses the action for this firm ("" = no firm), or nothing when it may run.
// The action's notice, when it has one, comes between the two guards and is not part of this.
std::optional<QString> firm_guard(const MenuActionDef& action, const QString& firm);
std::optional<QString> foreign_currency_guard(const MenuActionDef& action, const QString& firm);

// Organisation type 1 (business) shows "Podnikové výkazy", type 2 (contributory) "Rozvaha" and
// "Výkaz ZaZ". True when the action is visible for the type.
// Runs both guards in front of an action as the user meets them: the refusal or the action's
// notice is told through the ledger's messages. True when the action may run.
bool pass_menu_guards(const MenuActionDef& action, const QString& firm);

bool visible_for_organisation_type(const QString& action_name, int organisation_type);

} // namespace morvel::ledger
