#pragma once
#include "platform/store/field_def.h"
#include "platform/store/held_folder.h"
#include "platform/store/query.h"
#include "platform/store/store_error.h"

#include <QVariantList>
#include <functional>
#include <memory>

namespace morvel::store {

class DatabaseImpl;

// A folder of tables, one SQLite file per table ("Uctovano.db" holds the table Uctovano).
// Statements name tables as the suite always has (Uctovano, "Uctovano.db", uctovano.db);
// the files are attached on demand, at most ten per statement. File names ignore case.
// A Database made by memory() keeps its tables in memory with the same API.
class Database {
public:
    explicit Database(const QString& folder);
    // The same over a folder already held (a staging folder just made, opened by its descriptor):
    // the engine opens its files under that very folder, whatever stands at its name.
    Database(const QString& folder, HeldFolder held);
    static Database memory();
    // The folder's table files opened for reading only: nothing of the folder is written or
    // created, a statement that would write fails, and every file name goes to SQLite bound.
    static Database readOnly(const QString& folder);
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    QString folder() const;  // empty for an in-memory database
    bool isMemory() const;

    // --- statements; parameters are bound as values (?, ?1 or :name in order) ---
    int exec(const QString& sql, const QVariantList& params = {});  // rows changed
    Query query(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});  // first column of first row
    // A statement whose text comes partly from a data file: refused (StoreError BadStatement)
    // unless it is exactly one statement, only reads, and names no table but `tables`.
    Query confinedQuery(const QString& sql, const QVariantList& params, const QStringList& tables);
    qint64 lastInsertId() const;

    // --- transactions: everything written inside lands whole or not at all ---
    // Runs `work` in one write transaction over all table files it touches. `tables` are taken
    // up front so that two programs cannot both read a batch number and then write it; when
    // another program holds the files, the whole work is retried after a pause.
    void transaction(const std::function<void()>& work, const QStringList& tables = {});
    bool inTransaction() const;
    // How long a write waits for another program's lock: each try `milliseconds`, the whole work
    // `attempts` times. The defaults suit runs; a window the user waits in may answer sooner.
    struct LockWait {
        int milliseconds;
        int attempts;
    };
    LockWait lockWait() const;
    void setLockWait(LockWait wait);
    // While a write waits for the folder's lock (a change of several files another program makes
    // there), `waiting` hears the time waited, a few milliseconds apart; its false ends the wait,
    // and the write fails as one the folder stayed busy for.
    void setFolderWaiting(std::function<bool(int waited_ms)> waiting);
    // While set, a running statement asks `stop` every few thousand steps and ends with
    // StoreError Interrupted once it answers true (a statement typed by the user may never end).
    void setInterruption(std::function<bool()> stop);

    // --- tables ---
    bool tableExists(const QString& table) const;
    QString tableFile(const QString& table) const;  // real path, or the path a new table gets
    // Lets statements name `name` for the table file `file` of another folder, so that one
    // transaction writes into both folders atomically (a provisional journal moved into the ledger).
    void linkTable(const QString& name, const QString& file);
    QStringList tableNames() const;                 // stems of the *.db files in the folder
    void createTable(const TableDef& def);          // replaces nothing: fails when it exists
    TableDef tableDef(const QString& table);
    FieldDef fieldInfo(const QString& table, const QString& field);  // type None when missing
    void dropTable(const QString& table);           // deletes the file; no error when missing
    void renameTable(const QString& from, const QString& to);  // atomic; replaces `to`
    void copyTableTo(const QString& table, const QString& targetFolder, const QString& targetName = {});
    // The same into the held `target` (the folder `targetFolder`, named in messages): the copy is
    // built and placed under that very folder (held_folder.h).
    void copyTableTo(const QString& table, const HeldFolder& target, const QString& targetFolder,
                     const QString& targetName = {});

    // --- structure changes; a change of type or width rebuilds the table and keeps rows and indexes ---
    void addField(const QString& table, const FieldDef& field);
    void dropField(const QString& table, const QString& field);
    void changeField(const QString& table, const QString& field, const FieldDef& newDef);
    void addIndex(const QString& table, const IndexDef& index);
    void dropIndex(const QString& table, const QString& index);
    // A bulk copy into a table no other program writes (a work table) may lift the table's
    // width triggers while its statements cut each text themselves (cut_to_width): a row then
    // costs no trigger call. restoreWidthTriggers puts them back.
    void liftWidthTriggers(const QString& table);
    void restoreWidthTriggers(const QString& table);
    // Runs `work`, whose commits to `table` do not wait for the disk: for a work table, which
    // lives for one run that a crash would end anyway. Other tables keep waiting.
    void withoutDiskWaits(const QString& table, const std::function<void()>& work);

    // --- rows by API (text cut to width, small integers range checked) ---
    qint64 insert(const QString& table, const QVariantHash& values);  // returns the new row id
    // The connection-qualified name a statement of this connection may use for `table`.
    QString qualifiedName(const QString& table);

    DatabaseImpl* impl() const { return d_.get(); }

private:
    Database();
    int execLayout(const QString& sql, const QVariantList& params);  // CREATE, ALTER and DROP statements
    std::unique_ptr<DatabaseImpl> d_;
};

} // namespace morvel::store
