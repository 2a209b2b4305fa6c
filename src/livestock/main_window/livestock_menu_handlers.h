#pragma once
#include <QString>

namespace morvel::livestock {

class LivestockMainWindow;

// Runs the handler of a main-menu action; a name without a handler gets the kit's fallback answer.
void run_livestock_handler(const QString& name, LivestockMainWindow& window);

} // namespace morvel::livestock
