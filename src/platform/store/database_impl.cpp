#include "platform/store/database_impl.h"

#include "platform/access_refusal.h"
#include "platform/descriptor_files.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/engine_file_calls.h"
#include "platform/store/file_connection.h"
#include "platform/store/file_placement.h"
#include "platform/store/folder_write_lock.h"
#include "platform/store/schema_sql.h"
#include "platform/store/sql_functions.h"
#include "platform/store/sql_value.h"
#include "platform/store/store_error.h"
#include "platform/store/store_leftovers.h"

#include <QDir>
#include <QUrl>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel::store {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kPageCacheKiB = 16384;  // per attached table file

bool damaged(int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; }

// Whether the folder holds, or now got, the connection's main file; false for a folder this user
// cannot write. Made anew only where nothing stands at its name, so a link planted there (to a
// file of the user's home that does not exist yet, say) is refused rather than followed.
bool probe_store_file(const QString& folder, const HeldFolder& held) {
    const QString path = QDir(folder).filePath(kStoreFileName);
    const int at = held.held() ? held.fd() : AT_FDCWD;
    const QByteArray name = QFile::encodeName(held.held() ? kStoreFileName : path);
    const int fd = ::openat(at, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0) {
        (void)::fchmod(fd, mode_t(private_file_mode()));
        ::close(fd);
        return true;
    }
    if (errno != EEXIST) return false;
    struct stat info {};
    if (::fstatat(at, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) return true;
    throw StoreError(StoreError::Kind::General,
                     QStringLiteral("Pomocný soubor %1 není obyčejný soubor (je to odkaz nebo jiný druh souboru). "
                                    "Neobsahuje žádná data: odstraňte jej a akci opakujte.")
                         .arg(QDir::toNativeSeparators(path)));
}

} // namespace

QString stem_of(QString name) {
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) name.chop(3);
    return name;
}

DatabaseImpl::DatabaseImpl(const QString& folderPath, bool inMemory, bool onlyRead, HeldFolder held)
    : folder(folderPath), heldFolder(std::move(held)), memory(inMemory), readOnly(onlyRead) {
    // A real main file lets SQLite write a super-journal next to it, so a commit over several
    // table files is atomic; a read-only folder falls back to memory for its main schema.
    if (!memory && !heldFolder.held()) heldFolder = HeldFolder::open(folder);
    QString main = QStringLiteral(":memory:");
    if (!memory && !readOnly && probe_store_file(folder, heldFolder)) main = enginePath(QDir(folder).filePath(kStoreFileName));
    mainPath_ = main;
    // No link is followed, neither at the main file nor at any table file attached to it: the
    // engine is given the folder with its own links resolved, and opens its files under the held
    // folder (held_folder.h).
    const int rc = open_engine_connection(main.toUtf8(), &db,
                                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI |
                                              SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        db = nullptr;
        if (auto refused = refused_file_error()) throw *refused;
        throw StoreError(StoreError::Kind::General,
                         QStringLiteral("Nelze otevřít databázi ve složce %1: %2").arg(folder, msg));
    }
    busyTimeoutMs = kBusyTimeoutMs;
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Sorting for GROUP BY and ORDER BY over large tables runs in memory on several cores.
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY; PRAGMA threads = 4;", nullptr, nullptr, nullptr);
    sqlite3_extended_result_codes(db, 0);
    register_sql_functions(db);
    if (memory || readOnly || main == QLatin1String(":memory:")) return;
    // The main file holds no data; still, a damaged one would fail every statement with a riddle.
    const int check = sqlite3_exec(db, "SELECT count(*) FROM main.sqlite_master", nullptr, nullptr, nullptr);
    if (auto refused = check == SQLITE_OK ? std::nullopt : refused_file_error()) {
        sqlite3_close(db);
        db = nullptr;
        throw *refused;
    }
    if (damaged(check)) {
        sqlite3_close(db);
        db = nullptr;
        throw StoreError(StoreError::Kind::Damaged,
                         QStringLiteral("Pomocný soubor %1 je poškozený. Neobsahuje žádná data: smažte jej a akci "
                                        "opakujte.")
                             .arg(QDir::toNativeSeparators(main)));
    }
    remove_store_leftovers(folder);
}

DatabaseImpl::~DatabaseImpl() {
    statements_.clear();
    if (db) sqlite3_close_v2(db);
}

QString DatabaseImpl::existingFile(const QString& table) const {
    const auto link = linked.constFind(stem_of(table).toLower());
    if (link != linked.constEnd()) return QFileInfo::exists(*link) ? *link : QString();
    return findFile(stem_of(table) + QLatin1String(".db"));
}

QString DatabaseImpl::tablePath(const QString& table) const {
    const auto link = linked.constFind(stem_of(table).toLower());
    if (link != linked.constEnd()) return *link;
    const QString file = stem_of(table) + QLatin1String(".db");
    const QString found = findFile(file);
    return found.isEmpty() ? QDir(folder).filePath(file) : found;
}

QString DatabaseImpl::enginePath(const QString& file) const {
    const QFileInfo info(file);
    if (const HeldFolder* held = heldFolderFor(info.absolutePath())) return held->enginePath(info.fileName());
    return real_folder_path(file);
}

const HeldFolder* DatabaseImpl::heldFolderFor(const QString& dir) const {
    if (heldFolder.isFor(dir)) return &heldFolder;
    for (const HeldFolder& linkedFolder : linkedFolders)
        if (linkedFolder.isFor(dir)) return &linkedFolder;
    return nullptr;
}

QString DatabaseImpl::findFile(const QString& name) const {
    if (!heldFolder.held()) return find_entry(folder, name);
    const QByteArray found = find_entry_at(heldFolder.fd(), name);
    return found.isEmpty() ? QString() : QDir(folder).filePath(QFile::decodeName(found));
}

FileIdentity DatabaseImpl::identityOf(const QString& file) const {
    const QFileInfo info(file);
    const HeldFolder* held = heldFolderFor(info.absolutePath());
    if (!held) return identity_of(file);
    struct stat at_name {};
    if (::fstatat(held->fd(), QFile::encodeName(info.fileName()).constData(), &at_name, 0) != 0) return {};
    return {static_cast<quint64>(at_name.st_dev), static_cast<quint64>(at_name.st_ino)};
}

TableFileProbe DatabaseImpl::probe(const QString& file) const {
    const QFileInfo info(file);
    const HeldFolder* held = heldFolderFor(info.absolutePath());
    return held ? probe_table_file(*held, info.fileName()) : probe_table_file(file);
}

int DatabaseImpl::buildTable(const QString& target, const PlaceOver& over,
                             const std::function<void(FileConnection& file, const QString& built)>& build) const {
    const QFileInfo info(target);
    if (const HeldFolder* held = heldFolderFor(info.absolutePath()))
        return build_table_file(*held, info.fileName(), over, busyTimeoutMs, build);
    return build_table_file(target, over, busyTimeoutMs, build);
}

void DatabaseImpl::holdFolderOf(const QString& file) {
    const QString dir = QFileInfo(file).absolutePath();
    if (heldFolderFor(dir)) return;
    HeldFolder held = HeldFolder::open(dir);
    if (held.held()) linkedFolders.push_back(std::move(held));
}

QString DatabaseImpl::qualified(const Attached& a) const {
    return quote_identifier(a.alias) + QLatin1Char('.') + quote_identifier(a.tableName);
}

const DatabaseImpl::Attached* DatabaseImpl::findAttached(const QString& key) {
    auto it = attached_.find(key);
    if (it == attached_.end()) return nullptr;
    it->lastUse = ++useCounter_;
    return &*it;
}

QString DatabaseImpl::freeAlias(const QStringList& keep) {
    QSet<QString> used;
    for (const Attached& a : std::as_const(attached_)) used.insert(a.alias);
    for (int i = 0; i < kMaxAttached; ++i) {
        const QString alias = QStringLiteral("t%1").arg(i);
        if (!used.contains(alias)) return alias;
    }
    // All places taken: let go of the least recently used file that this statement does not need.
    QSet<QString> keepPaths;
    for (const QString& k : keep) keepPaths.insert(tablePath(k).toLower());
    QList<Attached> candidates;
    for (const Attached& a : std::as_const(attached_))
        if (!keepPaths.contains(a.path.toLower())) candidates << a;
    std::sort(candidates.begin(), candidates.end(),
              [](const Attached& x, const Attached& y) { return x.lastUse < y.lastUse; });
    for (const Attached& a : candidates) {
        const QString sql = QStringLiteral("DETACH DATABASE %1").arg(quote_identifier(a.alias));
        clearStatementCache();
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK) {
            ++attachGeneration_;
            attached_.remove(a.path.toLower());
            return a.alias;
        }
    }
    throw StoreError(StoreError::Kind::TooManyTables,
                     QStringLiteral("Příkaz potřebuje více než %1 tabulek najednou: %2")
                         .arg(kMaxAttached)
                         .arg(keep.join(QStringLiteral(", "))));
}

const DatabaseImpl::Attached* DatabaseImpl::attach(const QString& table, const QStringList& keep) {
    if (memory) {
        const QString key = stem_of(table).toLower();
        if (const Attached* a = findAttached(key)) return a;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master WHERE type='table' AND lower(name)=lower(?)", -1,
                           &stmt, nullptr);
        bind_value(stmt, 1, stem_of(table));
        QString name;
        if (sqlite3_step(stmt) == SQLITE_ROW) name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        if (name.isEmpty()) return nullptr;
        attached_.insert(key, Attached{QStringLiteral("main"), key, name, ++useCounter_});
        return &attached_[key];
    }
    const QString file = existingFile(table);
    if (file.isEmpty()) return nullptr;
    const QString key = file.toLower();
    if (const Attached* a = findAttached(key)) return a;

    const QString alias = freeAlias(keep.isEmpty() ? QStringList{table} : keep);
    sqlite3_stmt* stmt = nullptr;
    const QString attachSql = QStringLiteral("ATTACH DATABASE ? AS %1").arg(quote_identifier(alias));
    sqlite3_prepare_v2(db, attachSql.toUtf8().constData(), -1, &stmt, nullptr);
    // The file name is bound either way; read-only, it goes as a URI that SQLite opens for reading.
    forget_refused_file();
    const QString real = enginePath(file);
    bind_value(stmt, 1, readOnly ? QUrl::fromLocalFile(real).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro")
                                 : real);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fail(rc, attachSql, {table});

    QString inner;
    const QByteArray nameSql = first_table_sql(alias).toUtf8();
    int step = sqlite3_prepare_v2(db, nameSql.constData(), -1, &stmt, nullptr);
    if (step == SQLITE_OK) step = sqlite3_step(stmt);
    if (step == SQLITE_ROW) inner = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (step != SQLITE_ROW) {
        const QString detachSql = QStringLiteral("DETACH DATABASE %1").arg(quote_identifier(alias));
        sqlite3_exec(db, detachSql.toUtf8().constData(), nullptr, nullptr, nullptr);
        // A file without its table (a creation killed by an older version) counts as no table.
        if (step == SQLITE_DONE) return nullptr;
        if (step == SQLITE_BUSY || step == SQLITE_LOCKED) fail(step, QString(), {table});
        if (auto refused = refused_file_error()) throw *refused;
        throw damaged_table_error(file);
    }
    // A 16 MiB page cache keeps the pages that the row lookups of an index walk come back to. No
    // memory map: setting up its page mappings on first touch cost more than copying the pages.
    const QString cacheSql = QStringLiteral("PRAGMA %1.cache_size = -%2").arg(quote_identifier(alias)).arg(kPageCacheKiB);
    sqlite3_exec(db, cacheSql.toUtf8().constData(), nullptr, nullptr, nullptr);
    const FileIdentity id = identityOf(file);
    attached_.insert(key, Attached{alias, file, inner, ++useCounter_, id.device, id.inode});
    return &attached_[key];
}

void DatabaseImpl::forgetReplacedFiles() {
    if (memory || transactionDepth > 0 || activeQueries > 0) return;
    QStringList replaced;
    for (const Attached& a : std::as_const(attached_)) {
        const FileIdentity now = identityOf(a.path);
        if (now.device != a.device || now.inode != a.inode) replaced << a.path;
    }
    for (const QString& path : replaced) detach(QFileInfo(path).fileName());
}

const DatabaseImpl::Attached& DatabaseImpl::require(const QString& table, const QString& sql) {
    forgetReplacedFiles();
    const Attached* a = attach(table);
    if (!a) {
        // A table file or folder of another account reads as missing: say which right is lacking.
        if (!memory)
            if (const QString why = access_refusal(tablePath(table)); !why.isEmpty())
                throw StoreError(StoreError::Kind::General, why);
        QString msg = QStringLiteral("Tabulka %1 neexistuje").arg(stem_of(table));
        if (!memory) msg += QStringLiteral(" ve složce %1").arg(folder);
        msg += QLatin1Char('.');
        if (!sql.isEmpty()) msg += QStringLiteral("\nPříkaz: ") + sql;
        throw StoreError(StoreError::Kind::MissingTable, msg);
    }
    return *a;
}

void DatabaseImpl::detach(const QString& table) {
    const QString key = memory ? stem_of(table).toLower() : tablePath(table).toLower();
    auto it = attached_.find(key);
    if (it == attached_.end()) return;
    ++attachGeneration_;
    clearStatementCache();
    if (!memory) {
        const QString sql = QStringLiteral("DETACH DATABASE %1").arg(quote_identifier(it->alias));
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail(rc, sql, {table});
    }
    attached_.erase(it);
}

void DatabaseImpl::detachAll() {
    const QList<Attached> all = attached_.values();
    for (const Attached& a : all) detach(memory ? a.path : a.path);
}

QString DatabaseImpl::withoutAliases(QString text, bool quotedOnly) const {
    // Files are attached as t0..t9: a message names the table, never the place it was attached at.
    // The store writes them quoted; SQLite's own messages may not.
    static const QRegularExpression quoted(QStringLiteral("\"t\\d\"\\."));
    static const QRegularExpression any(QStringLiteral("(?<![\\w\"])\"?t\\d\"?\\."));
    return text.replace(quotedOnly ? quoted : any, QString());
}

QStringList DatabaseImpl::damagedFiles(const QStringList& tables) const {
    QStringList files;
    for (const QString& t : tables) {
        const QString path = existingFile(t);
        if (!path.isEmpty() && table_file_damaged(path)) files << path;
    }
    if (files.isEmpty() && tables.size() == 1) {
        const QString path = existingFile(tables.first());
        if (!path.isEmpty()) files << path;
    }
    return files;
}

QStringList DatabaseImpl::tablesOf(const QString& internalSql) const {
    QStringList tables;
    for (const Attached& a : attached_)
        if (internalSql.contains(quote_identifier(a.alias) + QLatin1Char('.'))) tables << a.tableName;
    return tables;
}

bool DatabaseImpl::attachedUnchanged(const QString& path) const {
    const auto it = attached_.constFind(path.toLower());
    if (it == attached_.constEnd()) return false;
    return identityOf(path) == FileIdentity{it->device, it->inode};
}

void DatabaseImpl::fail(int rc, const QString& sql, const QStringList& tables) const {
    // A FIFO or a link at a table's or its journal's name: named as what it is, not as damage.
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED && rc != SQLITE_CONSTRAINT)
        if (auto refused = refused_file_error()) throw *refused;
    const QString engine = withoutAliases(QString::fromUtf8(sqlite3_errmsg(db)));
    const QString names = tables.join(QStringLiteral(", "));
    StoreError::Kind kind = StoreError::Kind::BadStatement;
    QString text;
    // A file this account may not open or change is named with the right it lacks, not as SQL.
    if (const int primary = rc & 0xff; !memory && (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY)) {
        const bool writing = primary == SQLITE_READONLY;
        for (const QString& t : tables)
            if (const QString why = access_refusal(tablePath(t), writing); !why.isEmpty()) throw StoreError(StoreError::Kind::General, why);
        if (const QString why = writing ? folder_write_refusal(folder) : QString(); !why.isEmpty())
            throw StoreError(StoreError::Kind::General, why);
    }
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        kind = StoreError::Kind::Locked;
        text = QStringLiteral("Tabulka %1 je používána jiným programem.").arg(names);
    } else if (engine.startsWith(QLatin1String("no such table"))) {
        const QString table = engine.section(QLatin1Char(':'), 1).trimmed();
        if (!memory)
            if (const QString why = access_refusal(tablePath(table)); !why.isEmpty()) throw StoreError(StoreError::Kind::General, why);
        kind = StoreError::Kind::MissingTable;
        text = QStringLiteral("Tabulka %1 neexistuje").arg(table);
        if (!memory) text += QStringLiteral(" ve složce %1").arg(QDir::toNativeSeparators(folder));
        text += QLatin1Char('.');
    } else if (damaged(rc)) {
        const QStringList files = memory ? QStringList() : damagedFiles(tables);
        if (files.size() == 1) throw damaged_table_error(files.first());
        kind = StoreError::Kind::Damaged;
        text = files.isEmpty() ? QStringLiteral("Tabulka %1 je poškozená.").arg(names)
                               : QStringLiteral("Tabulky jsou poškozené, soubory nelze číst: %1.")
                                     .arg(QDir::toNativeSeparators(files.join(QStringLiteral(", "))));
    } else if (rc == SQLITE_INTERRUPT) {
        kind = StoreError::Kind::Interrupted;
        text = QStringLiteral("Příkaz byl přerušen.");
    } else if (rc == SQLITE_CONSTRAINT) {
        kind = StoreError::Kind::Constraint;
        text = QStringLiteral("Zápis do tabulky %1 porušuje pravidla tabulky (%2).").arg(names, engine);
    } else if (rc == SQLITE_CANTOPEN || rc == SQLITE_READONLY || rc == SQLITE_IOERR || rc == SQLITE_FULL) {
        kind = StoreError::Kind::General;
        text = QStringLiteral("Chyba souboru tabulky %1: %2").arg(names, engine);
    } else {
        text = QStringLiteral("Chyba příkazu nad tabulkou %1: %2").arg(names.isEmpty() ? QStringLiteral("-") : names, engine);
    }
    if (!sql.trimmed().isEmpty()) text += QStringLiteral("\nPříkaz: ") + withoutAliases(sql.trimmed(), true);
    throw StoreError(kind, text);
}

sqlite3_stmt* DatabaseImpl::compile(const QString& sql, QStringList* tablesOut, bool single) {
    forget_refused_file();
    const QList<SqlToken> tokens = tokenize_sql(sql);
    const QList<TableReference> refs = find_table_references(tokens);
    if (single && tablesOut) {
        for (const TableReference& r : refs)
            if (!tablesOut->contains(r.name, Qt::CaseInsensitive))
                throw StoreError(StoreError::Kind::BadStatement,
                                 QStringLiteral("Výraz smí číst jen tabulku %1, ne %2.\nPříkaz: %3")
                                     .arg(tablesOut->join(QStringLiteral(", ")), r.name, sql.trimmed()));
    }
    QStringList names;
    for (const TableReference& r : refs)
        if (!names.contains(r.name, Qt::CaseInsensitive)) names << r.name;

    QStringList existing;
    for (const QString& n : names) {
        const bool exists = memory ? true : !existingFile(n).isEmpty();
        if (exists) existing << n;
    }
    if (!memory && existing.size() > kMaxAttached)
        throw StoreError(StoreError::Kind::TooManyTables,
                         QStringLiteral("Příkaz pracuje s %1 tabulkami, najednou lze nejvýše %2: %3\nPříkaz: %4")
                             .arg(existing.size())
                             .arg(kMaxAttached)
                             .arg(existing.join(QStringLiteral(", ")), sql.trimmed()));

    QSet<QString> found;
    for (const QString& n : existing)
        if (attach(n, existing)) found.insert(n.toLower());
    const QString rewritten = rewrite_table_references(tokens, refs, [&](const TableReference& r) -> std::optional<QString> {
        const Attached* a = found.contains(r.name.toLower()) ? attach(r.name, existing) : nullptr;
        if (!a) return std::nullopt;
        return r.indexQualifier ? quote_identifier(a->alias) : qualified(*a);
    });

    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = rewritten.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc, sql, names);
    }
    // A statement after the first would not run: a text of several is refused, never half run.
    bool more = false;
    if (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const int next_rc = sqlite3_prepare_v2(db, tail, -1, &next, nullptr);
        more = next_rc != SQLITE_OK || next != nullptr;  // comments and semicolons alone prepare to nothing
        sqlite3_finalize(next);
    }
    const bool reads = stmt && sqlite3_stmt_readonly(stmt);
    if (more || (single && !reads)) {
        sqlite3_finalize(stmt);
        throw StoreError(StoreError::Kind::BadStatement,
                         (more ? (single ? QStringLiteral("Výraz smí být jen jeden příkaz.")
                                         : QStringLiteral("Text obsahuje více příkazů SQL; spustit lze jen jeden příkaz najednou."))
                               : QStringLiteral("Výraz smí data jen číst.")) +
                             QStringLiteral("\nPříkaz: ") + sql.trimmed());
    }
    if (tablesOut) *tablesOut = names;
    return stmt;
}

sqlite3_stmt* DatabaseImpl::prepareConfined(const QString& sql, const QVariantList& params, const QStringList& allowed) {
    forgetReplacedFiles();
    QStringList tables = allowed;
    sqlite3_stmt* stmt = compile(sql, &tables, true);
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 0; i < count && i < params.size(); ++i) bind_value(stmt, i + 1, params[i]);
    return stmt;
}

sqlite3_stmt* DatabaseImpl::prepare(const QString& sql, const QVariantList& params, QStringList* tablesOut) {
    forgetReplacedFiles();
    QStringList tables;
    sqlite3_stmt* stmt = statements_.take(sql, attachGeneration_, &tables);
    if (!stmt) {
        stmt = compile(sql, &tables);
        statements_.keep(sql, stmt, tables, attachGeneration_);
    }
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 0; i < count && i < params.size(); ++i) bind_value(stmt, i + 1, params[i]);
    if (tablesOut) *tablesOut = tables;
    return stmt;
}

void DatabaseImpl::release(sqlite3_stmt* stmt) {
    if (stmt && !statements_.giveBack(stmt, attachGeneration_)) sqlite3_finalize(stmt);
}

int DatabaseImpl::execPrepared(sqlite3_stmt* stmt, const QString& sql, const QStringList& tables) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        try {
            fail(rc, sql, tables);
        } catch (...) {
            release(stmt);
            throw;
        }
    }
    const int changes = sqlite3_changes(db);
    release(stmt);
    return changes;
}

void DatabaseImpl::execRaw(const QString& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) fail(rc, sql, tablesOf(sql));
}

Query DatabaseImpl::makeQuery(sqlite3_stmt* stmt, const QString& sql, const QStringList& tables) {
    return Query(this, stmt, sql, tables);
}

} // namespace morvel::store
