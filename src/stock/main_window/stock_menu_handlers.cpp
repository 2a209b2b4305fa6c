#include "stock/main_window/stock_menu_handlers.h"

#include "shared/widgets/program_frame.h"
#include "stock/core/firm/stock_firm_opening.h"
#include "stock/main_window/stock_main_window.h"
#include "shared/widgets/kept_window.h"
#include "stock/windows/monthly_movements_window.h"
#include "stock/windows/movements_browser_window.h"
#include "stock/windows/movements_print_window.h"
#include "stock/windows/parameters_window.h"
#include "stock/windows/posting_rules_window.h"
#include "stock/windows/price_list_print_window.h"
#include "stock/windows/price_list_window.h"
#include "stock/windows/stock_check_window.h"
#include "stock/windows/stock_code_list_windows.h"
#include "stock/windows/stock_documents_window.h"
#include "stock/windows/stock_exchange_window.h"
#include "stock/windows/stock_posting_window.h"
#include "stock/windows/stock_year_end_window.h"
#include "stock/windows/stocktaking_window.h"

#include <QHash>
#include <functional>

namespace morvel::stock {

namespace {

using Handler = std::function<void(StockMainWindow&)>;

const QHash<QString, Handler>& handlers() {
    static const QHash<QString, Handler> map{
        {QStringLiteral("acKonec"), [](StockMainWindow& w) { w.close(); }},
        {QStringLiteral("acNastaveni"),
         [](StockMainWindow& w) { kept_window<ParametersWindow>(w, w.session()).editParameters(); }},
        {QStringLiteral("acMaterialoveSkupiny"),
         [](StockMainWindow& w) { kept_window<MaterialGroupsWindow>(w, w.session()).openList(); }},
        {QStringLiteral("acDruhyPohybu"),
         [](StockMainWindow& w) { kept_window<MovementTypesWindow>(w, w.session()).openList(); }},
        {QStringLiteral("acCenikPohyby"),
         [](StockMainWindow& w) {
             if (w.session().activityLines.isEmpty()) load_activity_lines(w.session());
             kept_window<MonthlyMovementsWindow>(w, w.session()).exec();
         }},
        {QStringLiteral("acTiskCeniku"),
         [](StockMainWindow& w) { kept_window<PriceListPrintWindow>(w, w.session()).open_print(); }},
        {QStringLiteral("acTiskPohybu"),
         [](StockMainWindow& w) { kept_window<MovementsPrintWindow>(w, w.session()).open_print(); }},
        {QStringLiteral("acInventurniSoupis"),
         [](StockMainWindow& w) { kept_window<StocktakingWindow>(w, w.session()).open_list(); }},
        {QStringLiteral("acProhlizeniCeniku"),
         [](StockMainWindow& w) { kept_window<PriceListWindow>(w, w.session()).open_list(); }},
        {QStringLiteral("acTiskDokladu"),
         [](StockMainWindow& w) { kept_window<StockDocumentsWindow>(w, w.session()).open_documents(); }},
        {QStringLiteral("acProhlizeniPohybu"),
         [](StockMainWindow& w) { kept_window<MovementsBrowserWindow>(w, w.session()).exec(); }},
        {QStringLiteral("acUcetniPredpis"),
         [](StockMainWindow& w) { kept_window<PostingRulesWindow>(w, w.session()).editRules(); }},
        {QStringLiteral("acZuctovaniZasob"),
         [](StockMainWindow& w) { kept_window<StockPostingWindow>(w, w.session()).open_for_month(); }},
        {QStringLiteral("acKontrolaStavuZasob"),
         [](StockMainWindow& w) { kept_window<StockCheckWindow>(w, w.session()).open_check(); }},
        {QStringLiteral("acRocniPrevod"),
         [](StockMainWindow& w) { kept_window<StockYearEndWindow>(w, w.session()).open_transfer(); }},
        {QStringLiteral("acDohraniSouboru"),
         [](StockMainWindow& w) { kept_window<StockExchangeWindow>(w, w.session()).open_exchange(); }},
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
