#pragma once
#include "platform/descriptor_files.h"
#include "platform/store/change_holder.h"
#include "platform/store/held_folder.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace morvel::store {

class Database;
struct TableDef;

// A change over several files of a table folder (tables, ini files, control records) that lands
// whole, also when the program is killed in the middle. Every file is prepared in the hidden
// staging folder ".morvel-store-change" under its own name; `commit` syncs them, writes and syncs
// a journal naming them, and only then renames them over the folder's files one by one. Whoever
// next holds the folder (`settle_interrupted_change`: the opening of a firm, and every write of
// the store before it begins) finishes a change whose journal was written and throws away one
// whose journal was not: the folder holds all the old files or all the new ones. Each step is a
// named write step (write_steps.h; "holder <folder>" before the maker's record): up to "journal
// <folder>" a kill leaves the old files, from the first "move" on the new.
//
// While the object lives, its connection holds the folder's write lock alone: writes of every
// other connection, in this program or another, wait for it (folder_write_lock.h), so none of
// them lands in a table after it was copied and is then lost under the copy.
class FolderChange {
public:
    // Waits for running writes of other connections; throws StoreError (Locked) when they last
    // longer than `db`'s lock wait.
    explicit FolderChange(Database& db);
    // Without `commit`, the prepared files are thrown away and the folder stays as it was.
    ~FolderChange();
    FolderChange(const FolderChange&) = delete;
    FolderChange& operator=(const FolderChange&) = delete;

    // Copies `table` into the staging folder; change the copy through `staged()` by the table's name.
    // With `as`, the copy is the new contents of the folder's table `as` (a table built beside the
    // one it replaces, such as a work journal).
    void stageTable(const QString& table, const QString& as = {});
    Database& staged();
    // The new contents of the folder's file `name` (an existing file keeps its spelling).
    void stageFile(const QString& name, const QByteArray& contents);
    // A new, empty table `def` in the staging folder, replacing the folder's table of that name
    // when it has one; fill it through `staged()` by `def.name`.
    void stageNewTable(const TableDef& def);
    // The file `source` of another folder, copied in under its name (a table through the store,
    // so that one being written arrives whole); replaces the folder's file of that name.
    void stageCopy(const QString& source);
    // Whether any file was prepared.
    bool staging() const { return !names_.isEmpty(); }

    // Puts every prepared file in place. A failure before the journal is written changes nothing;
    // one after it leaves the rest to `settle_interrupted_change`.
    void commit();

private:
    QString stagedPath(const QString& name) const;  // for messages
    QString realName(const QString& name) const;

    Database& db_;
    QString folder_;
    QString staging_;
    Descriptor folderFd_;   // the folder as the connection holds it
    Descriptor stagingFd_;  // the staging folder made in it, everything of the change under it
    HeldFolder stagingHeld_;
    std::unique_ptr<Database> staged_;
    QStringList names_;
    QHash<QString, QString> respelled_;  // a staged table's file -> the folder's spelling of it
    bool journalWritten_ = false;
};

// Finishes or throws away a change of `folder` that a killed program left; true when there was
// one. The caller holds the folder's write lock alone, or `folder` is not in use.
bool settle_interrupted_change(const QString& folder);
// The same for the folder open as `folder_fd`: the staging folder opened below it, every file
// renamed and removed between the two descriptors.
bool settle_interrupted_change(int folder_fd, const QString& folder);
// How the opening of a firm waits for a change that another program is making in a folder.
struct ChangeWait {
    int limit_ms = 600'000;
    // Hears, a few milliseconds apart, who makes the change and how long the wait has lasted; its
    // false ends the wait.
    std::function<bool(const ChangeHolder& holder, int waited_ms)> waiting{};
};

enum class InterruptedChange {
    None,         // the folder held no change
    Settled,      // a change a killed program left was finished or thrown away
    StillUnderWay // another program went on with its change past the wait's end
};

// The same for the opening of a firm: takes the folder's lock alone for it, waiting for a change
// under way in another program to end.
InterruptedChange finish_interrupted_change(const QString& folder, const ChangeWait& wait = {});

} // namespace morvel::store
