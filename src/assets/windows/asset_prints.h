#pragma once
#include "assets/core/asset_session.h"
#include "ledger/core/firm/firm_setup.h"

namespace morvel::assets {

// The firm record (Setup.db of the ledger folder) that heads every asset print.
ledger::FirmSetup asset_firm_setup(const AssetSession& session);

} // namespace morvel::assets
