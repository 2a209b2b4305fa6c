#pragma once
#include "platform/store/record.h"

#include <QVariantHash>
#include <functional>

class QTableView;

namespace morvel {
namespace store {
class TableModel;
}

// Changes of the table under a grid. Each change runs in one transaction; afterwards the grid
// re-reads its rows and shows the same place again, finding the row by its key (the table's
// autoincrement counter), since other programs may have written in between.
// A failed statement shows "Údaje se nepodařilo uložit" and the grid is re-read all the same.
// `before`, when given, runs in the same transaction ahead of the statement, so that a check of
// the table (a number already taken) cannot be overtaken by another program; an ActionError it
// throws refuses the change with its own message.

inline const QString save_failed_text = QStringLiteral("Údaje se nepodařilo uložit");
inline const QString already_deleted_text = QStringLiteral("Záznam byl pravděpodobně již smazán.");

// The row under the grid's current index; empty when there is none.
store::Record current_record(const store::TableModel& model, const QTableView* grid);
// The key (autoincrement counter) of the current row; 0 when none.
qint64 current_key(const store::TableModel& model, const QTableView* grid);

// Re-reads the grid and makes the row with that key current on the remembered screen line;
// false (and the first row current) when the key is not among the grid's rows.
bool reload_and_locate(store::TableModel& model, QTableView* grid, qint64 key);

// Inserts a row and moves to it; on failure moves to the row with the highest key. Returns the
// new key, 0 on failure.
qint64 insert_and_locate(store::TableModel& model, QTableView* grid, const QVariantHash& values,
                         const std::function<void()>& before = {});

// Writes the values into the row with that key and returns to it. A row deleted meanwhile gives
// "Záznam byl pravděpodobně již smazán." and nothing is written.
bool update_and_relocate(store::TableModel& model, QTableView* grid, qint64 key, const QVariantHash& values,
                         const std::function<void()>& before = {});

// Deletes the current row and moves to its neighbour: the next one (or the previous one after the
// last row), or with `previous_first` the row before it (the same place after the first row).
bool delete_and_relocate(store::TableModel& model, QTableView* grid, bool previous_first = false);

} // namespace morvel
