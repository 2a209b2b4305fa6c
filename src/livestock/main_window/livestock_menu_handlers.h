#pragma once
#include <QString>

namespace morvel::livestock {

class LivestockMainWindow;

// Runs the handler of a main-menu action; an action whose window is not built yet answers
// "Tato funkce zatím není k dispozici.".
void run_livestock_handler(const QString& name, LivestockMainWindow& window);

} // namespace morvel::livestock
