// Openers of ledger windows that are not built yet. Each one moves to its window's own file
// when that window lands.
#include "ledger/ledger_windows.h"
#include "shared/program_frame.h"

namespace morvel::ledger {


} // namespace morvel::ledger
