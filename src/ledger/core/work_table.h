#pragma once
#include "platform/store/field_def.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// A table that lives for one run of a report, filter or computation: created under a name that
// no other table of the folder holds ("F" + a random number, drawn again while taken, so that
// two programs or windows never share one) and dropped when the object goes, also when the run
// ends by an error or by the user's "Přerušit".
class WorkTable {
public:
    // `def.name` is ignored: the table takes `prefix` + a number from 0 to 9999998.
    WorkTable(store::Database& db, store::TableDef def, const QString& prefix = QStringLiteral("F"));
    ~WorkTable();
    WorkTable(const WorkTable&) = delete;
    WorkTable& operator=(const WorkTable&) = delete;

    const QString& name() const { return name_; }
    store::Database& database() const { return db_; }
    // Drops the table now; the destructor then has nothing left to do.
    void drop();

private:
    store::Database& db_;
    QString name_;
    bool dropped_ = false;
};

// Adds `rows`, each the values of `columns` in order, to the work table `table`, many rows a
// statement: a statement's own work (its cursors, the row counter kept in the file) is then done
// once for them all, which costs more than writing a short row.
void append_rows(store::Database& db, const QString& table, const QStringList& columns,
                 const std::vector<QVariantList>& rows);

// Adds `index` to the work table `table` unless it has an index of that name: work tables build
// an order when it is first shown, which costs less than keeping every order up while writing.
void ensure_index(store::Database& db, const QString& table, const store::IndexDef& index);

} // namespace morvel::ledger
