#include "platform/store/database.h"

#include "platform/path_resolver.h"
#include "platform/store/database_impl.h"
#include "platform/store/file_connection.h"
#include "platform/store/file_placement.h"
#include "platform/store/schema_sql.h"
#include "platform/store/sql_value.h"
#include "platform/store/store_leftovers.h"
#include "platform/store/write_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace morvel::store {

namespace {

QList<SqlToken> significant(const QList<SqlToken>& tokens) {
    QList<SqlToken> out;
    for (const SqlToken& t : tokens)
        if (t.kind != SqlToken::Space && t.kind != SqlToken::Comment) out.append(t);
    return out;
}

// "CREATE [UNIQUE] INDEX name ON table (a, b DESC)" read into an index definition.
std::pair<QString, IndexDef> parse_create_index(const QList<SqlToken>& tokens) {
    const QList<SqlToken> t = significant(tokens);
    IndexDef index;
    QString table;
    int i = 1;
    if (i < t.size() && t[i].isWord("UNIQUE")) {
        index.unique = true;
        ++i;
    }
    ++i;  // INDEX
    if (i < t.size()) index.name = t[i++].identifier();
    if (i < t.size() && t[i].isWord("ON")) ++i;
    if (i < t.size()) table = stem_of(t[i++].identifier());
    if (i < t.size() && t[i].isPunct(QLatin1Char('.'))) i += 2;
    for (; i < t.size(); ++i) {
        if (t[i].isWord("DESC")) index.descending = true;
        else if ((t[i].kind == SqlToken::Word || t[i].kind == SqlToken::Quoted) && !t[i].isWord("ASC") &&
                 !t[i].isWord("COLLATE"))
            index.fields << t[i].identifier();
    }
    index.caseInsensitive = true;
    return {table, index};
}

// "DROP INDEX table.index" or "DROP TABLE name"
std::pair<QString, QString> parse_drop(const QList<SqlToken>& tokens) {
    const QList<SqlToken> t = significant(tokens);
    int i = 2;
    if (i < t.size() && t[i].isWord("IF")) i += 2;
    if (i >= t.size()) return {};
    const QString first = t[i].identifier();
    if (i + 2 < t.size() && t[i + 1].isPunct(QLatin1Char('.'))) {
        if (t[i + 2].isWord("db")) return {first, QString()};
        return {stem_of(first), t[i + 2].identifier()};
    }
    return {stem_of(first), QString()};
}

} // namespace

Database::Database() = default;

Database::Database(const QString& folder) : d_(std::make_unique<DatabaseImpl>(QDir::cleanPath(folder), false)) {}

Database::Database(const QString& folder, HeldFolder held)
    : d_(std::make_unique<DatabaseImpl>(QDir::cleanPath(folder), false, false, std::move(held))) {}

Database Database::readOnly(const QString& folder) {
    Database db;
    db.d_ = std::make_unique<DatabaseImpl>(QDir::cleanPath(folder), false, true);
    return db;
}

Database Database::memory() {
    Database db;
    db.d_ = std::make_unique<DatabaseImpl>(QString(), true);
    return db;
}

Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

QString Database::folder() const { return d_->folder; }
bool Database::isMemory() const { return d_->memory; }

int Database::exec(const QString& sql, const QVariantList& params) {
    const auto hold = d_->holdWrites();
    if (starts_layout_statement(sql)) return execLayout(sql, params);
    QStringList tables;
    sqlite3_stmt* stmt = d_->prepare(sql, params, &tables);
    return d_->execPrepared(stmt, sql, tables);
}

int Database::execLayout(const QString& sql, const QVariantList& params) {
    const QList<SqlToken> tokens = tokenize_sql(sql);
    const QString kind = statement_kind(tokens);
    if (kind == QLatin1String("CREATE TABLE")) {
        createTable(parse_create_table(tokens));
        return 0;
    }
    if (kind == QLatin1String("ALTER TABLE")) {
        const AlterStatement alter = parse_alter_table(tokens);
        transaction([&] {
            for (const AlterAction& action : alter.actions) {
                if (action.kind == AlterAction::Add) addField(alter.table, action.field);
                else dropField(alter.table, action.field.name);
            }
        });
        return 0;
    }
    if (kind == QLatin1String("DROP TABLE")) {
        dropTable(parse_drop(tokens).first);
        return 0;
    }
    if (kind == QLatin1String("CREATE INDEX")) {
        const auto [table, index] = parse_create_index(tokens);
        addIndex(table, index);
        return 0;
    }
    if (kind == QLatin1String("DROP INDEX")) {
        const auto [table, index] = parse_drop(tokens);
        dropIndex(table, index);
        return 0;
    }
    // other layout statements (CREATE TRIGGER, CREATE VIEW) run as written
    QStringList tables;
    sqlite3_stmt* stmt = d_->prepare(sql, params, &tables);
    return d_->execPrepared(stmt, sql, tables);
}

Query Database::query(const QString& sql, const QVariantList& params) {
    QStringList tables;
    sqlite3_stmt* stmt = d_->prepare(sql, params, &tables);
    return d_->makeQuery(stmt, sql, tables);
}

Query Database::confinedQuery(const QString& sql, const QVariantList& params, const QStringList& tables) {
    sqlite3_stmt* stmt = d_->prepareConfined(sql, params, tables);
    return d_->makeQuery(stmt, sql, tables);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    Query q = query(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

qint64 Database::lastInsertId() const { return sqlite3_last_insert_rowid(d_->db); }

void Database::transaction(const std::function<void()>& work, const QStringList& tables) {
    if (d_->transactionDepth > 0) {
        ++d_->transactionDepth;
        try {
            work();
        } catch (...) {
            --d_->transactionDepth;
            throw;
        }
        --d_->transactionDepth;
        return;
    }
    const auto hold = d_->holdWrites();
    for (int attempt = 1;; ++attempt) {
        for (const QString& t : tables) d_->attach(t, tables);
        d_->execRaw(QStringLiteral("BEGIN IMMEDIATE"));
        d_->transactionDepth = 1;
        try {
            work();
            // A commit into a change's staging copies lands nothing of its own: no step.
            if (write_steps_observed() && QFileInfo(folder()).fileName() != kChangeFolderName)
                write_step(QStringLiteral("commit ") + QFileInfo(folder()).fileName());
            d_->execRaw(QStringLiteral("COMMIT"));
            d_->transactionDepth = 0;
            return;
        } catch (const StoreError& e) {
            sqlite3_exec(d_->db, "ROLLBACK", nullptr, nullptr, nullptr);
            d_->transactionDepth = 0;
            if (!e.isBusy() || attempt >= d_->transactionAttempts) throw;
        } catch (...) {
            sqlite3_exec(d_->db, "ROLLBACK", nullptr, nullptr, nullptr);
            d_->transactionDepth = 0;
            throw;
        }
        QThread::msleep(static_cast<unsigned long>(10 * attempt));
    }
}

bool Database::inTransaction() const { return d_->transactionDepth > 0; }

Database::LockWait Database::lockWait() const { return {d_->busyTimeoutMs, d_->transactionAttempts}; }

void Database::setFolderWaiting(std::function<bool(int waited_ms)> waiting) { d_->folderWaiting = std::move(waiting); }

void Database::setInterruption(std::function<bool()> stop) {
    d_->interruption = std::move(stop);
    if (!d_->interruption) {
        sqlite3_progress_handler(d_->db, 0, nullptr, nullptr);
        return;
    }
    constexpr int kStepsBetweenAsks = 4000;
    sqlite3_progress_handler(
        d_->db, kStepsBetweenAsks,
        [](void* impl) { return static_cast<DatabaseImpl*>(impl)->interruption() ? 1 : 0; }, d_.get());
}

void Database::setLockWait(LockWait wait) {
    d_->busyTimeoutMs = wait.milliseconds;
    d_->transactionAttempts = wait.attempts;
    sqlite3_busy_timeout(d_->db, wait.milliseconds);
}

bool Database::tableExists(const QString& table) const {
    if (d_->memory) return d_->attach(table) != nullptr;
    const QString file = d_->existingFile(table);
    if (file.isEmpty()) return false;
    if (d_->attachedUnchanged(file)) return true;
    switch (d_->probe(file).state) {
    case TableFileProbe::State::Table:
    case TableFileProbe::State::Busy: return true;  // another program writes it: a table it is
    case TableFileProbe::State::NoTable: return false;
    case TableFileProbe::State::Damaged: break;
    }
    throw damaged_table_error(file);
}

void Database::linkTable(const QString& name, const QString& file) {
    d_->detach(name);
    d_->holdFolderOf(file);
    d_->linked.insert(stem_of(name).toLower(), QDir::cleanPath(file));
}

QString Database::tableFile(const QString& table) const { return d_->memory ? QString() : d_->tablePath(table); }

QStringList Database::tableNames() const {
    QStringList names;
    if (d_->memory) {
        Query q = const_cast<Database*>(this)->query(
            QStringLiteral("SELECT name FROM main.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"));
        while (q.next()) names << q.value(0).toString();
        return names;
    }
    for (const QString& f : QDir(d_->folder).entryList(QDir::Files))
        if (f.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) names << stem_of(f);
    return names;
}

void Database::createTable(const TableDef& def) {
    const auto hold = d_->holdWrites();
    d_->createTable(def);
}

TableDef Database::tableDef(const QString& table) { return d_->readTableDef(d_->require(table)); }

FieldDef Database::fieldInfo(const QString& table, const QString& field) {
    if (!tableExists(table)) return FieldDef{field, FieldType::None, 0};
    const TableDef def = tableDef(table);
    const FieldDef* f = def.field(field);
    return f ? *f : FieldDef{field, FieldType::None, 0};
}

void Database::dropTable(const QString& table) {
    const auto hold = d_->holdWrites();
    if (d_->memory) {
        if (const auto* a = d_->attach(table)) {
            d_->execRaw(QStringLiteral("DROP TABLE %1").arg(d_->qualified(*a)));
            d_->detach(table);
        }
        return;
    }
    const QString file = d_->existingFile(table);
    if (file.isEmpty()) return;
    d_->detach(table);
    // Under the held folder, never by the path: a folder exchanged for a link meanwhile loses no
    // file of the link's target.
    const QFileInfo info(file);
    const HeldFolder* held = d_->heldFolderFor(info.absolutePath());
    const int folder_fd = held ? held->fd() : AT_FDCWD;
    const QByteArray name = QFile::encodeName(held ? info.fileName() : file);
    if (::unlinkat(folder_fd, name.constData(), 0) != 0 && errno != ENOENT)
        throw StoreError(StoreError::Kind::Locked, QStringLiteral("Tabulku %1 nelze smazat.").arg(stem_of(table)));
    ::unlinkat(folder_fd, (name + QByteArrayLiteral("-journal")).constData(), 0);
}

void Database::renameTable(const QString& from, const QString& to) {
    const auto hold = d_->holdWrites();
    if (d_->memory) {
        const auto& a = d_->require(from);
        dropTable(to);
        d_->execRaw(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(d_->qualified(a), quote_identifier(stem_of(to))));
        d_->detach(from);
        return;
    }
    const auto& a = d_->require(from);
    const QString source = a.path;
    const QString name = stem_of(QFileInfo(to).fileName());
    if (a.tableName.compare(name, Qt::CaseInsensitive) != 0)
        d_->execAllOrNone(rename_table_sql(a.alias, d_->readTableDef(a), name), QStringLiteral("BEGIN IMMEDIATE"));
    d_->detach(from);
    d_->detach(to);
    // The table built beside `to` takes its place as every table file does: readers see the old
    // table or the new one, never none.
    const QString target = d_->tablePath(to);
    const HeldFolder* held = d_->heldFolderFor(QFileInfo(source).absolutePath());
    const bool same_folder = held && held == d_->heldFolderFor(QFileInfo(target).absolutePath());
    if ((same_folder ? place_built_file(*held, QFileInfo(source).fileName(), QFileInfo(target).fileName(), PlaceOver::anything())
                     : place_built_file(source, target, PlaceOver::anything())) != 0)
        throw StoreError(StoreError::Kind::General,
                         QStringLiteral("Tabulku %1 nelze přejmenovat na %2.").arg(stem_of(from), stem_of(to)));
}

void Database::copyTableTo(const QString& table, const QString& targetFolder, const QString& targetName) {
    const HeldFolder target = HeldFolder::open(targetFolder);
    if (!target.held())
        throw StoreError(StoreError::Kind::General, QStringLiteral("Tabulku %1 nelze zkopírovat do %2.").arg(table, targetFolder));
    copyTableTo(table, target, targetFolder, targetName);
}

void Database::copyTableTo(const QString& table, const HeldFolder& target, const QString& targetFolder,
                           const QString& targetName) {
    d_->require(table);
    d_->keepOnePlaceFree({table});
    const auto& a = d_->require(table);
    const QString name = targetName.isEmpty() ? QFileInfo(a.path).fileName() : stem_of(targetName) + QLatin1String(".db");
    const QByteArray existing = find_entry_at(target.fd(), name);
    // The copy's table takes the name of its file.
    const QString file = existing.isEmpty() ? name : QFile::decodeName(existing);
    const QString copyName = stem_of(file);
    const QString sql = QStringLiteral("VACUUM %1 INTO ?").arg(quote_identifier(a.alias));
    const int placed = build_table_file(target, file, PlaceOver::anything(), d_->busyTimeoutMs, [&](FileConnection& copy, const QString& built) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(d_->db, sql.toUtf8().constData(), -1, &stmt, nullptr);
        bind_value(stmt, 1, built);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) d_->fail(rc, sql, {table});
        if (a.tableName.compare(copyName, Qt::CaseInsensitive) != 0 &&
            copy.execAll(rename_table_sql(QStringLiteral("main"), d_->readTableDef(a), copyName)) != SQLITE_OK)
            throw StoreError(StoreError::Kind::General,
                             QStringLiteral("Tabulku %1 nelze zkopírovat do %2: %3").arg(table, targetFolder, copy.lastError()));
    });
    if (placed != 0)
        throw StoreError(StoreError::Kind::General, QStringLiteral("Tabulku %1 nelze zkopírovat do %2.").arg(table, targetFolder));
}

void Database::addField(const QString& table, const FieldDef& field) {
    const auto hold = d_->holdWrites();
    const auto& a = d_->require(table);
    TableDef def = d_->readTableDef(a);
    if (def.field(field.name))
        throw StoreError(StoreError::Kind::BadStatement,
                         QStringLiteral("Pole %1 v tabulce %2 již existuje.").arg(field.name, def.name));
    TableDef next = def;
    next.fields << field;
    if (field.type == FieldType::AutoInc) {
        QHash<QString, QString> sources;
        for (const FieldDef& f : def.fields) sources.insert(f.name.toLower(), f.name);
        d_->rebuild(table, next, sources);
        return;
    }
    const QString schema = a.alias;
    const QString qualifiedName = d_->qualified(a);
    transaction([&] {
        for (const QString& s : drop_text_width_trigger_sql(schema, def)) d_->execRaw(s);
        d_->execRaw(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                        .arg(qualifiedName, quote_identifier(field.name), declared_type(field)) +
                    (field.type == FieldType::Text || field.type == FieldType::Memo ? QStringLiteral(" COLLATE CS") : QString()));
        for (const QString& s : text_width_trigger_sql(schema, next)) d_->execRaw(s);
    });
}

void Database::dropField(const QString& table, const QString& field) {
    const auto hold = d_->holdWrites();
    const TableDef def = tableDef(table);
    if (!def.field(field))
        throw StoreError(StoreError::Kind::BadStatement, QStringLiteral("Pole %1 v tabulce %2 neexistuje.").arg(field, def.name));
    TableDef next = def;
    next.fields.removeAt(def.fieldIndex(field));
    QHash<QString, QString> sources;
    for (const FieldDef& f : next.fields) sources.insert(f.name.toLower(), f.name);
    d_->rebuild(table, next, sources);
}

void Database::changeField(const QString& table, const QString& field, const FieldDef& newDef) {
    const auto hold = d_->holdWrites();
    const TableDef def = tableDef(table);
    const int i = def.fieldIndex(field);
    if (i < 0)
        throw StoreError(StoreError::Kind::BadStatement, QStringLiteral("Pole %1 v tabulce %2 neexistuje.").arg(field, def.name));
    TableDef next = def;
    next.fields[i] = newDef;
    for (IndexDef& ix : next.indexes)
        for (QString& f : ix.fields)
            if (f.compare(field, Qt::CaseInsensitive) == 0) f = newDef.name;
    QHash<QString, QString> sources;
    for (const FieldDef& f : def.fields) sources.insert(f.name.toLower(), f.name);
    sources.insert(newDef.name.toLower(), def.fields[i].name);
    d_->rebuild(table, next, sources);
}

void Database::addIndex(const QString& table, const IndexDef& index) {
    const auto hold = d_->holdWrites();
    const auto& a = d_->require(table);
    const TableDef def = d_->readTableDef(a);
    for (const QString& field : index.fields)
        if (!def.field(field))
            throw StoreError(StoreError::Kind::BadStatement,
                             QStringLiteral("Index %1 tabulky %2 uvádí pole %3, které tabulka nemá.")
                                 .arg(index.name, def.name, field));
    d_->execRaw(create_index_sql(a.alias, def, index));
}

void Database::liftWidthTriggers(const QString& table) {
    const auto hold = d_->holdWrites();
    const auto& a = d_->require(table);
    const TableDef def = d_->readTableDef(a);
    transaction([&] {
        for (const QString& s : drop_text_width_trigger_sql(a.alias, def)) d_->execRaw(s);
    });
}

void Database::withoutDiskWaits(const QString& table, const std::function<void()>& work) {
    const QString level = QStringLiteral("PRAGMA %1.synchronous").arg(quote_identifier(d_->require(table).alias));
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d_->db, level.toUtf8().constData(), -1, &stmt, nullptr);
    const int before = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 2;
    sqlite3_finalize(stmt);
    const auto set = [&](int value) {
        // the table may have been attached again meanwhile, under another name
        d_->execRaw(QStringLiteral("PRAGMA %1.synchronous = %2").arg(quote_identifier(d_->require(table).alias)).arg(value));
    };
    set(0);
    try {
        work();
    } catch (...) {
        try {
            set(before);
        } catch (...) {
            // the first error is the one to report
        }
        throw;
    }
    set(before);
}

void Database::restoreWidthTriggers(const QString& table) {
    const auto hold = d_->holdWrites();
    const auto& a = d_->require(table);
    const TableDef def = d_->readTableDef(a);
    transaction([&] {
        for (const QString& s : drop_text_width_trigger_sql(a.alias, def)) d_->execRaw(s);
        for (const QString& s : text_width_trigger_sql(a.alias, def)) d_->execRaw(s);
    });
}

void Database::dropIndex(const QString& table, const QString& index) {
    const auto hold = d_->holdWrites();
    const auto& a = d_->require(table);
    d_->execRaw(QStringLiteral("DROP INDEX %1.%2").arg(quote_identifier(a.alias), quote_identifier(index)));
}

qint64 Database::insert(const QString& table, const QVariantHash& values) {
    const auto hold = d_->holdWrites();
    const auto& a = d_->require(table);
    const TableDef def = d_->readTableDef(a);
    QStringList columns, marks;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldDef* f = def.field(it.key());
        if (!f)
            throw StoreError(StoreError::Kind::BadStatement,
                             QStringLiteral("Pole %1 v tabulce %2 neexistuje.").arg(it.key(), def.name));
        columns << quote_identifier(f->name);
        marks << QStringLiteral("?");
        params << normalize_for_field(*f, it.value(), def.name);
    }
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(d_->qualified(a))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(d_->qualified(a), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(d_->db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        d_->fail(rc, sql, {table});
    }
    for (int i = 0; i < params.size(); ++i) bind_value(stmt, i + 1, params[i]);
    d_->execPrepared(stmt, sql, {table});
    return sqlite3_last_insert_rowid(d_->db);
}

QString Database::qualifiedName(const QString& table) { return d_->qualified(d_->require(table)); }

} // namespace morvel::store
