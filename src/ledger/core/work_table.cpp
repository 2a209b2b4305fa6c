/*
 * Gives a computation a scratch table under a random free name and removes it afterwards, with
 * helpers to fill and index it. WorkTable keeps only a reference to the database, which must
 * outlive it.
 */
#include "ledger/core/work_table.h"

#include "platform/store/database.h"

#include <QRandomGenerator>
#include <algorithm>

namespace morvel::ledger {

namespace {

constexpr int kNameAttempts = 100;
constexpr int kRowsPerStatement = 200;

QString drawn_name(const QString& prefix) {
    return prefix + QString::number(QRandomGenerator::global()->bounded(9999999));
}

} // namespace

WorkTable::WorkTable(store::Database& db, store::TableDef def, const QString& prefix) : db_(db) {
    for (int attempt = 1; attempt <= kNameAttempts; ++attempt) {
        def.name = drawn_name(prefix);
        if (db_.tableExists(def.name)) continue;
        try {
            db_.createTable(def); // refuses a name another program took in the meantime
            // The name is recorded only after creation succeeded, so a table owned by someone else
            // is never dropped.
            name_ = def.name;
            return;
        } catch (const store::StoreError&) {
            // If the name exists now, another program took it and a new one is drawn; otherwise
            // the failure has another cause and goes to the caller.
            if (!db_.tableExists(def.name)) throw;
        }
    }
    throw store::StoreError(store::StoreError::Kind::General,
                            QStringLiteral("Pracovní tabulku nelze založit: všechna zkoušená jména jsou obsazena."));
}

WorkTable::~WorkTable() {
    try {
        drop();
    } catch (...) {
        // A table that cannot be deleted now stays behind; nothing reads it again.
    }
}

void append_rows(store::Database& db, const QString& table, const QStringList& columns,
                 const std::vector<QVariantList>& rows) {
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(QStringLiteral(", ")));
    // At least one column is expected, and each row must hold exactly one value per column: the
    // values are sent as one flat list, so a short row would shift those after it.
    const QString row = QStringLiteral("(?") + QStringLiteral(", ?").repeated(columns.size() - 1) + QLatin1Char(')');
    // 450 rows go out as statements of 200, 200 and 50.
    for (size_t first = 0; first < rows.size(); first += kRowsPerStatement) {
        const size_t count = std::min(rows.size() - first, size_t(kRowsPerStatement));
        QVariantList values;
        values.reserve(qsizetype(count) * columns.size());
        for (size_t i = first; i < first + count; ++i) values << rows[i];
        db.exec(head + QStringList(qsizetype(count), row).join(QStringLiteral(", ")), values);
    }
}

void ensure_index(store::Database& db, const QString& table, const store::IndexDef& index) {
    // Only the name is compared, not the indexed fields.
    for (const store::IndexDef& existing : db.tableDef(table).indexes)
        if (existing.name.compare(index.name, Qt::CaseInsensitive) == 0) return;
    db.addIndex(table, index);
}

void WorkTable::drop() {
    if (dropped_) return;
    // Set before the drop, so a drop that throws is not tried again by the destructor.
    dropped_ = true;
    db_.dropTable(name_);
}

} // namespace morvel::ledger
