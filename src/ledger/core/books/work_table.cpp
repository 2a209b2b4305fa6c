#include "ledger/core/books/work_table.h"

#include "platform/store/database.h"

#include <QRandomGenerator>

namespace morvel::ledger {

namespace {
constexpr int kAttempts = 1000;
}

WorkTable::WorkTable(store::Database& db, const QString& prefix, store::TableDef def, int below) : db_(&db) {
    // The generator is seeded once by the system; a drawn name another run holds is drawn again
    // rather than replaced.
    for (int attempt = 1;; ++attempt) {
        def.name = prefix + QString::number(QRandomGenerator::global()->bounded(below));
        try {
            if (!db.tableExists(def.name)) {
                db.createTable(def);
                name_ = def.name;
                return;
            }
        } catch (const store::StoreError&) {
            if (!db.tableExists(def.name)) throw;  // not a collision
        }
        if (attempt >= kAttempts)
            throw store::StoreError(store::StoreError::Kind::General,
                                    QStringLiteral("Pracovní tabulku %1 nelze založit: všechna jména jsou obsazena.")
                                        .arg(prefix));
    }
}

WorkTable::WorkTable(WorkTable&& other) noexcept : db_(other.db_), name_(std::move(other.name_)) {
    other.name_.clear();
}

WorkTable::~WorkTable() {
    if (name_.isEmpty()) return;
    try {
        db_->dropTable(name_);
    } catch (...) {
        // Another program still reading it; the next opening of the folder does not mind it.
    }
}

} // namespace morvel::ledger
