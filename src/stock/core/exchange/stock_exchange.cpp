#include "stock/core/exchange/stock_exchange.h"

#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "platform/store/outside_table.h"
#include "stock/core/exchange/copied_rows.h"
#include "stock/core/tables/stock_tables.h"

#include <QDir>

namespace morvel::stock {

namespace {

// The file as the other computer named it, whatever its letter case.
QString file_in(const QString& folder, const QString& name) {
    const QString found = find_entry(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

} // namespace

void export_stock_files(store::Database& db, const QString& folder) {
    store::export_table_file(db.tableFile(cards_table), QDir(folder).filePath(exported_cards_file));
    store::export_table_file(db.tableFile(movements_table), QDir(folder).filePath(exported_movements_file));
}

StockMergeOutcome merge_stock_files(store::Database& db, const QString& folder) {
    const QList<QVariantHash> cards =
        store::read_outside_table(file_in(folder, exported_cards_file), copied_card_columns());
    const QList<QVariantHash> movements =
        store::read_outside_table(file_in(folder, exported_movements_file), copied_movement_columns());
    db.transaction(
        [&] {
            for (const QVariantHash& card : cards) db.insert(cards_table, copied_card(card));
            for (const QVariantHash& movement : movements) db.insert(movements_table, copied_movement(movement));
        },
        {cards_table, movements_table});
    return {static_cast<int>(cards.size()), static_cast<int>(movements.size())};
}

} // namespace morvel::stock
