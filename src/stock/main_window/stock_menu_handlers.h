#pragma once
#include <QString>

namespace morvel::stock {

class StockMainWindow;

// Runs the handler of a main-menu action; a name without a handler gets the kit's fallback answer.
void run_stock_handler(const QString& name, StockMainWindow& window);

} // namespace morvel::stock
