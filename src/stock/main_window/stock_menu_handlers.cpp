#include "stock/main_window/stock_menu_handlers.h"

#include "shared/widgets/program_frame.h"
#include "stock/main_window/stock_main_window.h"

#include <QHash>
#include <functional>

namespace morvel::stock {

namespace {

using Handler = std::function<void(StockMainWindow&)>;

const QHash<QString, Handler>& handlers() {
    static const QHash<QString, Handler> map{
        {QStringLiteral("acKonec"), [](StockMainWindow& w) { w.close(); }},
    };
    return map;
}

} // namespace

void run_stock_handler(const QString& name, StockMainWindow& window) {
    const auto found = handlers().find(name);
    if (found == handlers().end()) {
        show_not_available(&window);
        return;
    }
    found.value()(window);
}

} // namespace morvel::stock
