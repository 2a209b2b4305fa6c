#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace morvel::store {

class FileConnection;
class HeldFolder;

// Which file a path names: a file renamed over it by another program is another file.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity identity_of(const QString& path);  // zeros when there is no such file

// What a table file built aside may be renamed over: nothing (a new table; one another program
// put there meanwhile is never replaced), only the file found at the name before (one unusable),
// or whatever lies there (a copy taking the place of the target).
struct PlaceOver {
    enum class What { Nothing, ThatFile, Anything };
    What what = What::Nothing;
    FileIdentity file{};  // with ThatFile

    static PlaceOver nothing() { return {}; }
    static PlaceOver thatFile(const FileIdentity& found) { return {What::ThatFile, found}; }
    static PlaceOver anything() { return {What::Anything, {}}; }
};

// A hidden name for a table file being built: never listed as a table, swept by another program
// once its builder is gone.
QString building_table_name();

// Whether a table file renamed into place may replace what stands at its name.
enum class TableRename { Over, NotOver };

// The one step by which a table file reaches its name: `from` of the open folder `from_fd` renamed
// to `to` of the open folder `folder_fd` (NotOver: EEXIST when anything stands there), the rollback
// journal at `to` removed right before and its removal synced, so that no kill or power loss
// leaves a dead writer's journal beside the new table. The caller holds the table (the folder alone,
// or the name's own placement). Returns errno, 0 when done.
int rename_table_into_place(int from_fd, const QByteArray& from, int folder_fd, const QByteArray& to, TableRename how);

// Puts the finished table file `built` at `target` by one rename, so that readers see the old
// table (or none) or the whole new one: its modes narrowed to a table's and its content synced
// through a descriptor that refuses a link planted at `built` (ELOOP), renamed by
// rename_table_into_place, the folder synced after. Returns errno (EEXIST: something `over` does not allow stands there,
// left untouched with its journal), 0 when done.
int place_built_file(const QString& built, const QString& target, const PlaceOver& over);
// The same for the files `built` and `target` of the held `folder`, both reached under it.
int place_built_file(const HeldFolder& folder, const QString& built, const QString& target, const PlaceOver& over);

// The one way a table file is made whole, in the held `folder` (held_folder.h): `build` fills a
// new file under a hidden name there (a BuildingFile, held from its creation so that another
// program's sweep keeps it) through its own connection, which is given the name the engine knows
// the file by (`built`) and is closed before the file is placed as `target` (as place_built_file
// does) and its hold let go. Every file of it is made, opened, renamed and removed under the
// folder's descriptor, so a folder on its path exchanged for a link meanwhile leads nowhere. A file
// taken from under its name meanwhile is built again, up to three times. What `build` throws
// leaves nothing behind. Returns errno of the placement, 0 when done.
int build_table_file(const HeldFolder& folder, const QString& target, const PlaceOver& over, int busy_ms,
                     const std::function<void(FileConnection& file, const QString& built)>& build);
// The same for `target` by its path: its folder is held for the build (HeldFolder::open).
int build_table_file(const QString& target, const PlaceOver& over, int busy_ms,
                     const std::function<void(FileConnection& file, const QString& built)>& build);

} // namespace morvel::store
