#pragma once
#include "ledger/core/run_progress.h"
#include "platform/date_value.h"
#include "platform/report/data_sources.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// An item of the check: one card's movements, told apart by store as well, so that the same
// number in two stores (after a transfer) forms two chains.
struct StockItemKey {
    QString nomenclature;
    int group = 0;
    int store = 0;
    friend bool operator==(const StockItemKey&, const StockItemKey&) = default;
};

// The state of an item's chain as the result list shows it.
enum class ChainState { Sound, Broken, Repaired, Corrected };
QString chain_state_text(ChainState state);  // "...", "chyba", "OPRAVEN", "KOREKCE"

struct CheckedItem {
    StockItemKey key;
    ChainState state = ChainState::Sound;
};

// Checks that every item's after-states run on from its first movement: quantities to 4
// decimals, values to 2. Lists the broken items, or every item with `all`. Empty when stopped.
QList<CheckedItem> check_stock_states(store::Database& db, bool all, const ledger::RunProgress& progress = {});

// One movement of an item with its after-state.
struct ItemMovement {
    qint64 id = 0;
    DateValue date;
    int code = 0;
    double quantity = 0, price = 0, value = 0;
    double stateQuantity = 0, stateValue = 0;
    double deliveryNote = 0;  // dod_list
    int customer = 0;         // odberatel
    int document = 0;
    double invoice = 0;       // cis_fa
    int ledgerItem = 0;       // polozka_ucetnictvi
};
// The item's movements in the order of the chain: date, movement type, entry.
QList<ItemMovement> item_movements(store::Database& db, const StockItemKey& key);

// The check's print "za_kontrola_stavu": the movements shown ("Pohyby", the item's number, group
// and store on every row) and the result list ("Ceník").
report::DataSources stock_check_print_sources(const QList<CheckedItem>& items, const StockItemKey& shown,
                                              const QList<ItemMovement>& movements);

// The state before the item's first movement, which the rebuild starts from.
struct OpeningState {
    double quantity = 0, value = 0;
};
OpeningState opening_state(const QList<ItemMovement>& movements);

// Rewrites every after-state of the item as the running sum from `opening`, in one transaction.
void rebuild_item_states(store::Database& db, const StockItemKey& key, const OpeningState& opening);
// Sets the after-state of one movement.
void correct_movement_state(store::Database& db, qint64 movement_id, double quantity, double value);

} // namespace morvel::stock
