#pragma once
#include "ledger/core/run_progress.h"
#include "stock/core/prints/print_frame.h"
#include "stock/core/prints/print_order.h"
#include "stock/core/prints/state_at_date.h"

#include <optional>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

class StockAccounts;

enum class ZeroStates { All, NonZeroOnly, ZeroOnly };

// The fields of "Tisk ceníku" as typed; a blank bound takes its default.
struct PriceListRequest {
    QString storeFrom, storeTo, groupFrom, groupTo;
    QString nomenclature;  // a prefix, letter case counts
    QString name;          // a part of the name, any letter case
    QString quantityFrom, quantityTo, priceFrom, priceTo, totalFrom, totalTo;
    ZeroStates zero = ZeroStates::All;
    PrintOrder order;
    QString title;
    QString month, day;  // "Rekonstrukce ke konci účetního období", "nebo ke dni" as typed
};

// The selection rows of the price list as sort and subtotal codes 1-7.
const std::vector<OrderCode>& price_list_codes();

// What keeps a price-list run from starting, in Czech; empty when it may run. The itemised print
// needs a sort position.
QString price_list_refusal(const PriceListRequest& request, bool itemised);
// The reconstructed-state buttons are offered for a month 1-12 alone or a day alone.
bool reconstruction_offered(const QString& month, const QString& day);
// The cut-off of the reconstruction fields; throws ActionError for a day that is no date.
StateCutoff reconstruction_cutoff(const PriceListRequest& request);

// One card as the price list prints it.
struct PriceListRow {
    int store = 0, group = 0;
    QString nomenclature, name, unit;
    CardState state;
    std::array<QString, 3> subtotal;  // values of subtotal positions 1-3
};

// The cards the selection admits, in the order of the sort positions (then their order of entry),
// valued now or at the cut-off. Nothing when stopped.
std::optional<std::vector<PriceListRow>> price_list_rows(store::Database& db, const PriceListRequest& request,
                                                         const LaterMovements& later,
                                                         const ledger::RunProgress& progress = {});

// The stock account and its value at the cut-off ("???/???" for a group without a rule).
struct AccountValue {
    QString account;
    double value = 0;
};
// Every card, consecutive groups of one account summed, then ordered by account. Nothing when stopped.
std::optional<std::vector<AccountValue>> price_list_account_values(store::Database& db, const StockAccounts& accounts,
                                                                   const LaterMovements& later,
                                                                   const ledger::RunProgress& progress = {});

// The header texts: "trideni", "omezeni", "soucty", "rekonstrukce".
QVariantHash price_list_texts(const PriceListRequest& request, int year, bool reconstructed);

// The printed lines and their reports: itemised (TForm15), summary (TForm16), accounting (TForm17).
PrintLines itemised_price_list_lines(const std::vector<PriceListRow>& rows, const PriceListRequest& request,
                                     const StockAccounts& accounts);
PrintLines summary_price_list_lines(const std::vector<PriceListRow>& rows, const PriceListRequest& request);
PrintLines accounting_price_list_lines(const std::vector<AccountValue>& values);
report::Report itemised_price_list_report();
report::Report summary_price_list_report(const PriceListRequest& request);
report::Report accounting_price_list_report();

} // namespace morvel::stock
