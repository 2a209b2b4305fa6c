/*
 * Exchanges price list cards and stock movements with another computer through two table files in
 * a folder. Exporting copies both tables out as files. Merging reads both files completely, checks
 * the codes of all their rows, and only then appends them in one transaction, so a bad row is
 * found before anything is written. The columns requested on reading and those inserted both come
 * from copied_rows.
 */
#include "stock/core/exchange/stock_exchange.h"

#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "platform/store/outside_table.h"
#include "shared/core/action_error.h"
#include "stock/core/code_lists/stock_code_lists.h"
#include "stock/core/exchange/copied_rows.h"
#include "stock/core/tables/stock_tables.h"

#include <QDir>

namespace morvel::stock {

namespace {

// The file as the other computer named it, whatever its letter case.
QString file_in(const QString& folder, const QString& name) {
    const QString found = find_entry(folder, name);
    // If no entry is found, the path is built from the standard name, so the reader still gets a
    // full path to try.
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

// A group or movement type past the code lists' range would stop every later posting of the month.
void refuse_codes_out_of_range(const QList<QVariantHash>& cards, const QList<QVariantHash>& movements) {
    // Throws at the first bad row, naming its file, warehouse, group and item so that the user can
    // find it.
    const auto refuse = [](const QString& file, const QVariantHash& row, const QString& fault) {
        throw ActionError(QStringLiteral("%1: sklad %2, skupina %3, nomenklatura %4: %5\nNic nebylo přidáno.")
                              .arg(file, row.value(QStringLiteral("sklad")).toString(),
                                   row.value(QStringLiteral("mat_sk")).toString(),
                                   row.value(QStringLiteral("Nomenklatura")).toString().trimmed(), fault));
    };
    // A group that is blank or not a number becomes 0 through toInt, which lies within 0 to 99 and
    // passes.
    for (const QVariantHash& card : cards)
        if (!within_codes(card.value(QStringLiteral("mat_sk")).toInt()))
            refuse(exported_cards_file, card, group_range_message());
    for (const QVariantHash& movement : movements) {
        if (!within_codes(movement.value(QStringLiteral("mat_sk")).toInt()))
            refuse(exported_movements_file, movement, group_range_message());
        if (!within_codes(movement.value(QStringLiteral("pohyb")).toInt()))
            refuse(exported_movements_file, movement, movement_type_range_message());
    }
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
    // Must stay ahead of the transaction: the message says that nothing was added.
    refuse_codes_out_of_range(cards, movements);
    db.transaction(
        [&] {
            // The copy carries no Pocitadlo, so the other computer's row numbers do not come
            // along. Rows are appended without being compared with those already present.
            for (const QVariantHash& card : cards) db.insert(cards_table, copied_card(card));
            for (const QVariantHash& movement : movements) db.insert(movements_table, copied_movement(movement));
        },
        {cards_table, movements_table});
    // The counts are the rows read, which equal the rows inserted, since each one is inserted and
    // an exception would skip this return.
    return {static_cast<int>(cards.size()), static_cast<int>(movements.size())};
}

} // namespace morvel::stock
