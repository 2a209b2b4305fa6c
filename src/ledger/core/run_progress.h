#pragma once
#include <QtGlobal>
#include <functional>

namespace morvel::ledger {

// How a long run reports how far it got: `done` of `total` steps. Returning false asks the run
// to stop ("Přerušit"); the run then ends at the next step without finishing its result.
using RunProgress = std::function<bool(qint64 done, qint64 total)>;

inline bool go_on(const RunProgress& progress, qint64 done, qint64 total) {
    return !progress || progress(done, total);
}

} // namespace morvel::ledger
