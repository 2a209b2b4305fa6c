#include "assets/windows/asset_prints.h"

#include "platform/path_resolver.h"
#include "platform/store/database.h"

namespace morvel::assets {

ledger::FirmSetup asset_firm_setup(const AssetSession& session) {
    store::Database ledger(resolve_path(session.ledgerFolder));
    return ledger::read_firm_setup(ledger);
}

} // namespace morvel::assets
