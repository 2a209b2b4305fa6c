#include "shared/widgets/grid_helpers/grid_changes.h"

#include "platform/store/sql_tokens.h"
#include "platform/store/table_model.h"
#include "shared/core/action_error.h"
#include "shared/widgets/grid_helpers/grid_place.h"
#include "shared/widgets/program_frame.h"

#include <QMessageBox>
#include <QTableView>

namespace morvel {

namespace {

QString key_field(const store::TableModel& model) {
    const QString key = model.cursor().def().autoIncField();
    return key.isEmpty() ? QStringLiteral("Pocitadlo") : key;
}

void warn(QTableView* grid, const QString& text) {
    QMessageBox::warning(grid, program_title(), text);
}

// Runs the work in a transaction; false with the message when it failed.
bool run_change(store::TableModel& model, QTableView* grid, const std::function<void()>& work) {
    try {
        model.cursor().database().transaction(work, {model.cursor().tableName()});
        return true;
    } catch (const ActionError& e) {
        warn(grid, e.message());
        return false;
    } catch (const std::exception&) {
        warn(grid, save_failed_text);
        return false;
    }
}

int row_of_key(store::TableModel& model, qint64 key) {
    store::TableCursor& cursor = model.cursor();
    if (key == 0 || !cursor.locate({key_field(model)}, {key})) return -1;
    return cursor.position();
}

} // namespace

store::Record current_record(const store::TableModel& model, const QTableView* grid) {
    if (!grid || !grid->currentIndex().isValid()) return {};
    const int row = grid->currentIndex().row();
    if (row < 0 || row >= model.cursor().recordCount()) return {};
    return model.cursor().recordAt(row);
}

qint64 current_key(const store::TableModel& model, const QTableView* grid) {
    const store::Record r = current_record(model, grid);
    return r.isEmpty() ? 0 : r.value(key_field(model)).toLongLong();
}

bool reload_and_locate(store::TableModel& model, QTableView* grid, qint64 key) {
    const GridPlace place = remember_place(grid);
    model.reload();
    const int row = row_of_key(model, key);
    restore_place(grid, row < 0 ? 0 : row, place.line);
    if (grid) grid->setFocus();
    return row >= 0;
}

qint64 insert_and_locate(store::TableModel& model, QTableView* grid, const QVariantHash& values,
                         const std::function<void()>& before) {
    store::Database& db = model.cursor().database();
    const QString table = model.cursor().tableName();
    qint64 rowId = 0;
    const bool ok = run_change(model, grid, [&] {
        if (before) before();
        rowId = db.insert(table, values);
    });
    const QString key = store::quote_identifier(key_field(model));
    qint64 newKey = 0;
    if (ok) {
        newKey =
            db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(key, db.qualifiedName(table)),
                      {rowId})
                .toLongLong();
    }
    const qint64 target =
        newKey ? newKey
               : db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, db.qualifiedName(table)))
                     .toLongLong();
    reload_and_locate(model, grid, target);
    return newKey;
}

bool update_and_relocate(store::TableModel& model, QTableView* grid, qint64 key, const QVariantHash& values,
                         const std::function<void()>& before) {
    store::Database& db = model.cursor().database();
    const QString table = db.qualifiedName(model.cursor().tableName());
    const QString keyName = store::quote_identifier(key_field(model));
    const QVariant count =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, keyName), {key});
    if (count.toInt() == 0) {
        warn(grid, already_deleted_text);
        return false;
    }
    QStringList sets;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        sets << store::quote_identifier(it.key()) + QStringLiteral(" = ?");
        params << it.value();
    }
    params << key;
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), keyName);
    const bool ok = run_change(model, grid, [&] {
        if (before) before();
        db.exec(sql, params);
    });
    reload_and_locate(model, grid, key);
    return ok;
}

bool delete_and_relocate(store::TableModel& model, QTableView* grid, bool previous_first) {
    const qint64 key = current_key(model, grid);
    if (key == 0) return false;
    const int row = grid->currentIndex().row();
    const int rows = model.rowCount();
    int neighbour = previous_first ? (row > 0 ? row - 1 : row + 1) : (row + 1 < rows ? row + 1 : row - 1);
    qint64 target = 0;
    if (neighbour >= 0 && neighbour < rows)
        target = model.cursor().recordAt(neighbour).value(key_field(model)).toLongLong();
    store::Database& db = model.cursor().database();
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
            .arg(db.qualifiedName(model.cursor().tableName()), store::quote_identifier(key_field(model)));
    const bool ok = run_change(model, grid, [&] { db.exec(sql, {key}); });
    reload_and_locate(model, grid, ok ? target : key);
    return ok;
}

} // namespace morvel
