#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// The setting of Hodnoty.db that keeps the folder of the export and merge, per firm.
inline const QString exchange_folder_setting = QStringLiteral("zudodo_dohrani_slozka");

// The names of the exported files in the chosen folder.
inline const QString exported_cards_file = QStringLiteral("Cenik.db");
inline const QString exported_movements_file = QStringLiteral("Pohyby.db");

// Copies the price list and the movements of the stock folder of `db` into `folder` as
// "Cenik.db" and "Pohyby.db", each replacing a file of that name whole. Throws StoreError (Czech)
// when a copy fails; a file already replaced stays replaced.
void export_stock_files(store::Database& db, const QString& folder);

struct StockMergeOutcome {
    int cards = 0;
    int movements = 0;
};

// Appends the cards and movements of the two files in `folder` (another computer's export) to
// the stock folder of `db` with new Pocitadlo, in one transaction. The files are read as outside
// files: read-only, a file holding a view or a trigger is refused. Throws StoreError (Czech) when
// a file is missing, refused or unreadable, ActionError (Czech) when a row holds a material group
// or movement type outside 0-99; nothing is appended then.
StockMergeOutcome merge_stock_files(store::Database& db, const QString& folder);

} // namespace morvel::stock
