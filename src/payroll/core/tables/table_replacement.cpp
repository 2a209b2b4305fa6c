#include "payroll/core/tables/table_replacement.h"

#include "platform/store/database.h"

#include <QRandomGenerator>

namespace morvel::payroll {

TableReplacement::TableReplacement(store::Database& db) : db_(db) {}

TableReplacement::~TableReplacement() {
    for (const Replaced& r : tables_) {
        try {
            if (!r.placed && !r.copy.isEmpty()) db_.dropTable(r.copy);
            if (!r.old.isEmpty()) db_.dropTable(r.old);
        } catch (...) {
            // a leftover work table is harmless; the tables themselves are whole
        }
    }
}

QString TableReplacement::free_name(const QString& prefix) const {
    for (;;) {
        const QString name = prefix + QString::number(QRandomGenerator::global()->bounded(9999999));
        if (!db_.tableExists(name)) return name;
    }
}

void TableReplacement::change(const QString& table, const std::function<void(const QString&)>& change) {
    Replaced r{table, free_name(QStringLiteral("ZS")), {}, false};
    db_.copyTableTo(table, db_.folder(), r.copy);
    tables_.push_back(r);
    change(r.copy);
}

void TableReplacement::commit() {
    try {
        for (Replaced& r : tables_) {
            r.old = free_name(QStringLiteral("ZZ"));
            db_.copyTableTo(r.table, db_.folder(), r.old);
        }
        for (Replaced& r : tables_) {
            db_.renameTable(r.copy, r.table);
            r.placed = true;
        }
    } catch (...) {
        set_back();
        throw;
    }
}

void TableReplacement::roll_back() { set_back(); }

void TableReplacement::set_back() {
    for (Replaced& r : tables_) {
        if (!r.placed) continue;
        db_.renameTable(r.old, r.table);
        r.old.clear();
        r.placed = false;
        r.copy.clear();
    }
}

} // namespace morvel::payroll
