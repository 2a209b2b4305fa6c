#pragma once
#include <QString>

namespace morvel::ledger {

class LedgerMainWindow;

// What a main-menu action does once its guards let it run.
void run_menu_handler(const QString& action_name, LedgerMainWindow& window);

// The address of the tax administration's filing portal: Morvel.ini, section "system", key
// "portal_epo".
QString portal_epo_address();

} // namespace morvel::ledger
