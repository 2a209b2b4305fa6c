#pragma once
#include <QString>

namespace morvel::stock {

class StockMainWindow;

// Runs the handler of a main-menu action; an action whose window is not built yet answers
// "Tato funkce zatím není k dispozici.".
void run_stock_handler(const QString& name, StockMainWindow& window);

} // namespace morvel::stock
