#pragma once
#include "platform/store/field_def.h"
#include "platform/store/file_connection.h"
#include "platform/store/file_placement.h"
#include "platform/store/held_folder.h"
#include "platform/store/query.h"
#include "platform/store/sql_tokens.h"
#include "platform/store/statement_cache.h"

#include <QHash>
#include <functional>
#include <vector>
#include <QString>
#include <QVariantList>
#include <memory>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace morvel::store {

// The connection behind a Database: one SQLite handle whose main schema is a small empty file
// of the folder (so that commits over several table files stay atomic), with the table files
// attached under aliases t0..t9 as statements need them.
class FolderWriteLock;

class DatabaseImpl {
public:
    static constexpr int kMaxAttached = 10;

    // Holds `folder` unless `held` is given for it.
    DatabaseImpl(const QString& folder, bool memory, bool readOnly = false, HeldFolder held = {});
    ~DatabaseImpl();

    struct Attached {
        QString alias;      // "t3"; "main" for in-memory tables
        QString path;       // the table file
        QString tableName;  // the table inside the file
        quint64 lastUse = 0;
        quint64 device = 0;  // identity of the file when attached: another program may rename a
        quint64 inode = 0;   // rebuilt table over it, and the old handle would still read the old one
    };

    QString folder;
    // The folder, held while the connection lives: the engine opens its files relative to it.
    HeldFolder heldFolder;
    std::vector<HeldFolder> linkedFolders;  // the folders of linked tables
    bool memory = false;
    bool readOnly = false;  // table files attached for reading only; the folder is never written
    sqlite3* db = nullptr;
    int transactionDepth = 0;
    int activeQueries = 0;
    int busyTimeoutMs = 0;         // one try's wait for another program's lock; set when opened
    int transactionAttempts = 20;  // tries of a whole transaction
    std::function<bool(int waited_ms)> folderWaiting;  // hears a write's wait for the folder's lock
    std::function<bool()> interruption;                // true ends the running statement

    // Resolves a table name to its file and attaches it; nullptr when no such table exists.
    const Attached* attach(const QString& table, const QStringList& keep = {});
    const Attached& require(const QString& table, const QString& sql = {});
    void detach(const QString& table);
    void detachAll();
    QString tablePath(const QString& table) const;  // resolved, or the path a new table gets
    QString existingFile(const QString& table) const;  // resolved; empty when there is no such file
    QHash<QString, QString> linked;  // lower-case table name -> a table file of another folder
    QString qualified(const Attached& a) const;
    // The name the engine is given for a table file: under the held folder it belongs to.
    QString enginePath(const QString& file) const;
    void holdFolderOf(const QString& file);  // of a linked table
    // The held folder `dir` is (the connection's own or a linked table's); nullptr for another.
    const HeldFolder* heldFolderFor(const QString& dir) const;
    // A file of the folder looked up, looked at and probed under the held folder where it lies in
    // one, by its path elsewhere: what stands at a held folder's name is never asked.
    QString findFile(const QString& name) const;  // empty when there is none
    FileIdentity identityOf(const QString& file) const;
    TableFileProbe probe(const QString& file) const;
    // build_table_file for `target`, under its folder's held descriptor where it is one of these.
    int buildTable(const QString& target, const PlaceOver& over,
                   const std::function<void(FileConnection& file, const QString& built)>& build) const;

    // Prepares a statement of the suite's dialect: table names rewritten, parameters bound.
    // Statements are kept for reuse while the attached files stay as they were; hand them
    // back with release().
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& params, QStringList* tables = nullptr);
    // One statement that only reads and names no table but `allowed`; never cached.
    sqlite3_stmt* prepareConfined(const QString& sql, const QVariantList& params, const QStringList& allowed);
    void release(sqlite3_stmt* stmt);
    int execPrepared(sqlite3_stmt* stmt, const QString& sql, const QStringList& tables);
    void execRaw(const QString& sql);  // internal statements, already qualified
    // Runs the statements in one transaction (`begin` opens it) unless one is already open.
    void execAllOrNone(const QStringList& statements, const QString& begin);
    Query makeQuery(sqlite3_stmt* stmt, const QString& sql, const QStringList& tables);

    [[noreturn]] void fail(int rc, const QString& sql, const QStringList& tables) const;
    QString withoutAliases(QString text, bool quotedOnly = false) const;
    QStringList tablesOf(const QString& internalSql) const;  // tables an internal statement names by alias
    bool attachedUnchanged(const QString& path) const;      // attached, and still the same file

    // Every write holds the folder's write lock shared while it runs, nested ones counted; before
    // the first, a change another program left half done is settled and files replaced since
    // they were attached are let go, so that no write lands in a table no longer in the folder.
    class WriteHold {
    public:
        explicit WriteHold(DatabaseImpl* d) : d_(d) {}
        WriteHold(WriteHold&& o) noexcept : d_(std::exchange(o.d_, nullptr)) {}
        ~WriteHold() {
            if (d_) d_->endWrite();
        }

    private:
        DatabaseImpl* d_;
    };
    WriteHold holdWrites();
    // This connection alone writes the folder until `releaseFolder`; the writes of every other
    // connection wait. Waits for theirs to end, throws StoreError (Locked) after the lock wait. Not
    // inside a write; FolderChange takes it.
    void holdFolderAlone();
    void releaseFolder();

    // Leaves one place free for a statement that attaches a file of its own (VACUUM INTO).
    void keepOnePlaceFree(const QStringList& keep) { freeAlias(keep); }

    TableDef readTableDef(const Attached& a);
    void createTable(const TableDef& def);
    void replaceTable(const TableDef& def, const std::vector<QVariantList>& rows);
    void rebuild(const QString& table, const TableDef& newDef, const QHash<QString, QString>& sourceOf);

    // The result columns of a prepared statement after its first step.
    std::shared_ptr<const FieldList> resultColumns(sqlite3_stmt* stmt) { return statements_.columns(stmt); }

private:
    StatementCache statements_;
    quint64 attachGeneration_ = 0;  // moves on whenever a file is detached: aliases change meaning
    void clearStatementCache() { statements_.clear(); }
    sqlite3_stmt* compile(const QString& sql, QStringList* tables, bool single = false);

    QHash<QString, Attached> attached_;  // by lower-case path
    quint64 useCounter_ = 0;
    QString mainPath_;
    std::unique_ptr<FolderWriteLock> folderLock_;
    int writeHolds_ = 0;
    bool folderAlone_ = false;
    FolderWriteLock& folderLock();
    int lockPatienceMs() const { return busyTimeoutMs * transactionAttempts; }
    void endWrite();
    void letReplacedFilesGo();
    const Attached* findAttached(const QString& path);
    // Detaches files that were replaced on disk since they were attached; only between
    // statements and outside transactions, when no handle is in use.
    void forgetReplacedFiles();
    QString freeAlias(const QStringList& keep);
    QStringList damagedFiles(const QStringList& tables) const;
    void buildTableFile(const TableDef& def, const QString& target, const PlaceOver& over,
                        const std::vector<QVariantList>& rows = {});
};

// A table's name from its file name: "Uctovano.db" and "Uctovano" both give "Uctovano".
QString stem_of(QString name);

} // namespace morvel::store
