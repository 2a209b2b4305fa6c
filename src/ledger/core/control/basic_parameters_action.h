#pragma once
#include "ledger/core/control/basic_parameters.h"

namespace morvel::ledger {

struct LedgerSession;

// What the basic-parameters window starts from: the session's record and rates and the ledger
// folder's settings.
BasicParameters basic_parameters_of(const LedgerSession& session);

// Saves an accepted entry: the control record and the settings files, then the rates into
// Hodnoty.db, read back into the session with the record.
void save_basic_parameters_of(LedgerSession& session, const BasicParameters& entry);

} // namespace morvel::ledger
