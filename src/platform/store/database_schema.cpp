// Table layout operations of the connection: create, read back, and rebuild with another layout.
#include "platform/path_resolver.h"
#include "platform/store/database_impl.h"
#include "platform/store/file_connection.h"
#include "platform/store/schema_sql.h"
#include "platform/store/sql_value.h"
#include "platform/store/store_error.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace morvel::store {

namespace {

QList<QStringList> raw_rows(sqlite3* db, const QString& sql, const QVariantList& params = {}) {
    sqlite3_stmt* stmt = nullptr;
    QList<QStringList> rows;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rows;
    }
    for (int i = 0; i < params.size(); ++i) bind_value(stmt, i + 1, params[i]);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        rows << row;
    }
    sqlite3_finalize(stmt);
    return rows;
}

// How a column of the old layout becomes a column of the new one.
QString conversion(const FieldDef& from, const FieldDef& to) {
    const QString col = quote_identifier(from.name);
    const QString blankToNull = QStringLiteral("CASE WHEN %1 IS NULL OR trim(%1) = '' THEN NULL ELSE %2 END");
    switch (to.type) {
    case FieldType::Text:
        if (from.type == FieldType::Text && from.size <= to.size) return col;
        return QStringLiteral("substr(TO_TEXT(%1), 1, %2)").arg(col).arg(to.size);
    case FieldType::Memo: return QStringLiteral("TO_TEXT(%1)").arg(col);
    case FieldType::Number:
    case FieldType::Money:
        if (from.type == FieldType::Number || from.type == FieldType::Money) return col;
        return blankToNull.arg(col, QStringLiteral("CAST(%1 AS REAL)").arg(col));
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
        if (from.type == FieldType::SmallInt || from.type == FieldType::Integer || from.type == FieldType::AutoInc)
            return col;
        return blankToNull.arg(col, QStringLiteral("CAST(round(CAST(%1 AS REAL)) AS INTEGER)").arg(col));
    case FieldType::Logical:
        if (from.type == FieldType::Logical) return col;
        return blankToNull.arg(col, QStringLiteral("(upper(%1) IN ('1','T','TRUE','A','ANO','Y'))").arg(col));
    default: return col;
    }
}


// `rows` into the one table of `file`, each the values of the fields but an autoincrement one, in
// one transaction.
void insert_rows(FileConnection& file, const TableDef& def, const std::vector<QVariantList>& rows) {
    QStringList columns;
    QList<const FieldDef*> fields;
    for (const FieldDef& f : def.fields) {
        if (f.type == FieldType::AutoInc) continue;
        columns << quote_identifier(f.name);
        fields << &f;
    }
    const QString sql = QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
                            .arg(quote_identifier(def.name), columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    const auto failed = [&] {
        return StoreError(StoreError::Kind::General, QStringLiteral("Tabulku %1 nelze založit: %2")
                                                         .arg(def.name, QString::fromUtf8(sqlite3_errmsg(file.handle()))));
    };
    if (file.exec(QStringLiteral("BEGIN IMMEDIATE")) != SQLITE_OK) throw failed();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(file.handle(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) throw failed();
    for (const QVariantList& row : rows) {
        for (int i = 0; i < fields.size(); ++i)
            bind_value(stmt, i + 1, normalize_for_field(*fields[i], row.value(i), def.name));
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) {
            const StoreError error = failed();
            sqlite3_finalize(stmt);
            throw error;
        }
    }
    sqlite3_finalize(stmt);
    if (file.exec(QStringLiteral("COMMIT")) != SQLITE_OK) throw failed();
}

} // namespace

TableDef DatabaseImpl::readTableDef(const Attached& a) {
    const QString schema = quote_identifier(a.alias);
    TableDef def;
    def.name = a.tableName;
    const auto sqlRows = raw_rows(db, QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type='table' AND name=?").arg(schema),
                                  {a.tableName});
    const bool autoIncrement = !sqlRows.isEmpty() && sqlRows[0][0].contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    const auto columns = raw_rows(db, QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quote_identifier(a.tableName)));
    for (const QStringList& c : columns) {  // cid, name, type, notnull, dflt, pk
        FieldDef f = field_from_declared(c[1], c[2]);
        if (autoIncrement && c[5] == QLatin1String("1") && f.type == FieldType::Integer) f.type = FieldType::AutoInc;
        def.fields << f;
    }
    const auto indexes = raw_rows(
        db, QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL ORDER BY rowid")
                .arg(schema),
        {a.tableName});
    for (const QStringList& ix : indexes) {
        IndexDef index;
        index.name = ix[0];
        index.unique = ix[1].startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive);
        const auto keys = raw_rows(db, QStringLiteral("PRAGMA %1.index_xinfo(%2)").arg(schema, quote_identifier(ix[0])));
        for (const QStringList& k : keys) {  // seqno, cid, name, desc, coll, key
            if (k[5] != QLatin1String("1")) continue;
            index.fields << k[2];
            if (k[3] == QLatin1String("1")) index.descending = true;
            if (k[4].compare(QLatin1String("CS_CI"), Qt::CaseInsensitive) == 0) index.caseInsensitive = true;
        }
        const FieldDef* first = index.fields.size() == 1 ? def.field(index.fields[0]) : nullptr;
        index.primary = index.unique && (index.name.compare(QLatin1String("Primary"), Qt::CaseInsensitive) == 0 ||
                                         (first && first->type == FieldType::AutoInc));
        def.indexes << index;
    }
    return def;
}

void DatabaseImpl::createTable(const TableDef& def) {
    if (def.fields.isEmpty())
        throw StoreError(StoreError::Kind::BadStatement, QStringLiteral("Tabulka %1 nemá žádná pole.").arg(def.name));
    const StoreError exists(StoreError::Kind::General, QStringLiteral("Tabulka %1 již existuje.").arg(def.name));
    if (memory) {
        if (attach(def.name)) throw exists;
        QStringList statements{create_table_sql(QStringLiteral("main"), def.name, def)};
        for (const IndexDef& index : def.indexes) statements << create_index_sql(QStringLiteral("main"), def, index);
        statements << text_width_trigger_sql(QStringLiteral("main"), def);
        execAllOrNone(statements, QStringLiteral("BEGIN"));
        return;
    }
    const QString existing = findFile(def.name + QLatin1String(".db"));
    PlaceOver over;
    if (!existing.isEmpty()) {
        switch (probe(existing).state) {
        case TableFileProbe::State::Table:
        case TableFileProbe::State::Busy: throw exists;
        case TableFileProbe::State::Damaged: throw damaged_table_error(existing);
        case TableFileProbe::State::NoTable: over = PlaceOver::thatFile(identityOf(existing)); break;
        }
    }
    buildTableFile(def, existing.isEmpty() ? QDir(folder).filePath(def.name + QLatin1String(".db")) : existing, over);
}

void DatabaseImpl::replaceTable(const TableDef& def, const std::vector<QVariantList>& rows) {
    const QString existing = findFile(def.name + QLatin1String(".db"));
    detach(def.name);
    if (existing.isEmpty()) {
        buildTableFile(def, QDir(folder).filePath(def.name + QLatin1String(".db")), PlaceOver::nothing(), rows);
        return;
    }
    if (probe(existing).state == TableFileProbe::State::Damaged) throw damaged_table_error(existing);
    buildTableFile(def, existing, PlaceOver::thatFile(identityOf(existing)), rows);
}

// The table is built whole in a file of its own and renamed into place, so a program killed
// meanwhile leaves no file that looks like the table; the leftover is swept at the next opening.
void DatabaseImpl::buildTableFile(const TableDef& def, const QString& target, const PlaceOver& over,
                                  const std::vector<QVariantList>& rows) {
    const QString main = QStringLiteral("main");
    QStringList statements{create_table_sql(main, def.name, def)};
    for (const IndexDef& index : def.indexes) statements << create_index_sql(main, def, index);
    statements << text_width_trigger_sql(main, def);
    const int placed = buildTable(target, over, [&](FileConnection& file, const QString&) {
        if (file.execAll(statements) != SQLITE_OK)
            throw StoreError(StoreError::Kind::General,
                             QStringLiteral("Tabulku %1 nelze založit: %2").arg(def.name, file.lastError()));
        if (!rows.empty()) insert_rows(file, def, rows);
    });
    if (placed == 0) return;
    if (placed == EEXIST) throw StoreError(StoreError::Kind::General, QStringLiteral("Tabulka %1 již existuje.").arg(def.name));
    throw StoreError(StoreError::Kind::General,
                     QStringLiteral("Tabulku %1 nelze založit: %2").arg(def.name, QString::fromLocal8Bit(std::strerror(placed))));
}

void DatabaseImpl::rebuild(const QString& table, const TableDef& newDef, const QHash<QString, QString>& sourceOf) {
    const Attached a = require(table);
    const TableDef old = readTableDef(a);
    const QString schema = quote_identifier(a.alias);
    const QString tmpName = QStringLiteral("_rebuild_") + a.tableName;
    TableDef target = newDef;
    target.name = a.tableName;

    QStringList columns, sources;
    const bool keepRowid = target.autoIncField().isEmpty();
    if (keepRowid) {
        columns << QStringLiteral("rowid");
        sources << QStringLiteral("rowid");
    }
    for (const FieldDef& f : target.fields) {
        const QString sourceName = sourceOf.value(f.name.toLower());
        const FieldDef* from = sourceName.isEmpty() ? nullptr : old.field(sourceName);
        if (!from) continue;
        columns << quote_identifier(f.name);
        sources << conversion(*from, f);
    }
    QList<IndexDef> indexes;
    for (const IndexDef& ix : target.indexes) {
        bool complete = true;
        for (const QString& f : ix.fields) complete = complete && target.field(f);
        if (complete) indexes << ix;
    }

    QStringList statements;
    statements << create_table_sql(a.alias, tmpName, target);
    statements << QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %4 FROM %5")
                      .arg(schema, quote_identifier(tmpName), columns.join(QStringLiteral(", ")),
                           sources.join(QStringLiteral(", ")), qualified(a));
    const auto seq = raw_rows(db, QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name=?").arg(schema), {a.tableName});
    statements << QStringLiteral("DROP TABLE %1").arg(qualified(a));
    statements << QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(schema, quote_identifier(tmpName), quote_identifier(a.tableName));
    if (!seq.isEmpty() && !target.autoIncField().isEmpty())
        statements << QStringLiteral("UPDATE %1.sqlite_sequence SET seq = max(seq, %2) WHERE name = '%3'")
                          .arg(schema, seq[0][0], QString(a.tableName).replace(QLatin1Char('\''), QLatin1String("''")));
    for (const IndexDef& ix : indexes) statements << create_index_sql(a.alias, target, ix);
    statements << text_width_trigger_sql(a.alias, target);
    execAllOrNone(statements, QStringLiteral("BEGIN IMMEDIATE"));
}

void DatabaseImpl::execAllOrNone(const QStringList& statements, const QString& begin) {
    const bool ownTransaction = transactionDepth == 0;
    if (ownTransaction) execRaw(begin);
    try {
        for (const QString& s : statements) execRaw(s);
        if (ownTransaction) execRaw(QStringLiteral("COMMIT"));
    } catch (...) {
        if (ownTransaction) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace morvel::store
