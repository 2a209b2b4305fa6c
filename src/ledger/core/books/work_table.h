#pragma once
#include "platform/store/field_def.h"

#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// A table of one run in the ledger folder, named by a short prefix and a random number ("HK1234").
// It is created only under a name no other table holds, so two programs or two windows never
// share one, and it is dropped when the object goes: after the preview, an interrupt or an error.
class WorkTable {
public:
    // `def` gives the fields and indexes; its name is replaced by the drawn one. Numbers are
    // drawn below `below` (999999 for most runs).
    WorkTable(store::Database& db, const QString& prefix, store::TableDef def, int below = 999999);
    ~WorkTable();
    WorkTable(WorkTable&& other) noexcept;
    WorkTable(const WorkTable&) = delete;
    WorkTable& operator=(const WorkTable&) = delete;
    WorkTable& operator=(WorkTable&&) = delete;

    const QString& name() const { return name_; }
    store::Database& database() const { return *db_; }

private:
    store::Database* db_;
    QString name_;
};

} // namespace morvel::ledger
