#pragma once
#include <QString>
#include <functional>

namespace morvel::store {

class FileConnection;
class HeldFolder;

// A table file ("*.db", any letter case).
bool is_table_file(const QString& file_name);

// Files of a table folder that belong to the store's work rather than to the data: the
// connection's hidden main file and its super-journals (".morvel-store*") and the rollback
// journals of tables ("*-journal", "*-wal", "*-shm"). No copy or archive of a folder takes them.
bool is_store_work_file(const QString& file_name);

// Whether the file at `path` holds a table (one another program is writing counts): an empty
// file, one without a table or one SQLite cannot read is no whole table.
bool holds_whole_table(const QString& path);

// Copies the table file `source` to `target` as one state of it, through SQLite's online
// backup, while other programs may be writing it: the copy holds every transaction whole or
// not at all. A file that is no database SQLite can read is copied as it lies. The copy is made
// under a hidden name and renamed over `target` when whole (build_table_file), so a copy that
// fails or is killed leaves `target` as it was. `change` works on the copy through its own
// connection before it takes the name (an export dropping the store's triggers); with it, a
// source that is no database is refused. Throws StoreError (Czech, naming the file) when the
// table stays locked or a file cannot be read or written.
void copy_table_file(const QString& source, const QString& target,
                     const std::function<void(FileConnection& copy)>& change = {});

// A table file `name` reached under the held `folder` (held_folder.h).
struct HeldTableFile {
    const HeldFolder& folder;
    QString name;
};
// The same between two held folders: the engine opens the source and its journal, and the copy
// is built and placed, under those very folders, so a folder on either path exchanged for a link
// meanwhile (a co-worker's, to a private firm of the clerk's) leads nowhere. A path given holds
// its folder by that path for the copy.
void copy_table_file(const HeldTableFile& source, const HeldTableFile& target,
                     const std::function<void(FileConnection& copy)>& change = {});
void copy_table_file(const QString& source, const HeldTableFile& target,
                     const std::function<void(FileConnection& copy)>& change = {});

} // namespace morvel::store
