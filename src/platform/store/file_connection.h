#pragma once
#include <QString>

struct sqlite3;

namespace morvel::store {

class HeldFolder;

// A short-lived connection of its own to one file. The store builds new tables and looks into
// table files through it, apart from the folder's connection, which cannot attach a file inside
// a transaction and would have to let go of another file to make room.
class FileConnection {
public:
    enum class Open { Existing, Create };
    // Throws StoreError when the file cannot be opened. Waits `busyMs` for another program's lock.
    FileConnection(const QString& path, Open mode, int busyMs = 0);
    // The file `name` of the held `folder`, opened under it (held_folder.h), never through its path.
    FileConnection(const HeldFolder& folder, const QString& name, Open mode, int busyMs = 0);
    ~FileConnection();
    FileConnection(const FileConnection&) = delete;
    FileConnection& operator=(const FileConnection&) = delete;

    sqlite3* handle() const { return db_; }
    int exec(const QString& sql);  // SQLite's result code
    // The statements in one write transaction, all or none; SQLite's result code of the first failure.
    int execAll(const QStringList& statements);
    QString lastError() const;  // of the last statement that failed

private:
    sqlite3* db_ = nullptr;
    QString lastError_;
};

// What a table file holds, read through a connection of its own (a hot journal a killed writer
// left behind is rolled back on the way, as any opening does).
struct TableFileProbe {
    enum class State { NoTable, Table, Damaged, Busy };
    State state = State::NoTable;
    QString tableName;  // the table inside, when there is one
};
// Throws StoreError (NotAFile) where something else than a regular file stands at the table's or
// its journal's name.
TableFileProbe probe_table_file(const QString& path);
// The same for the file `name` of the held `folder`, opened under it.
TableFileProbe probe_table_file(const HeldFolder& folder, const QString& name);
// A full look at every page of the file, for naming the file behind a failed statement.
bool table_file_damaged(const QString& path);

} // namespace morvel::store
