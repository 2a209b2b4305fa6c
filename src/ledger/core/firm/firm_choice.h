#pragma once
#include "shared/core/firm_choice_calls.h"

#include <QString>

namespace morvel {
struct ModuleState;
}

namespace morvel::ledger {

// The firm that Morvel.ini names for the module, by the real spelling of its folder under the data
// root; when Morvel.ini spells it otherwise ("FIRMA26" for the folder "firma26"), the real name is
// written back. Empty when no such folder exists. Sets the state's current firm and Data.ini path.
QString restore_current_firm(ModuleState& state);

// Makes `firm` (a real folder name, or empty) the state's current firm; a firm is also written
// into Morvel.ini, section Firma, under the module's key.
void choose_current_firm(ModuleState& state, const QString& firm);

// The two above and the firm list, for a module's main window; the list keeps the window painted.
FirmChoiceCalls firm_choice_calls();

} // namespace morvel::ledger
