#pragma once
#include <QString>

namespace morvel::store {

// Which file a path names: a file renamed over it by another program is another file.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity identity_of(const QString& path);  // zeros when there is no such file

// Renames the finished file `built` to `target` in one step, so that readers see no table or the
// whole one. `target` must not exist, or must still be the file `replacing` (one found unusable
// before): a table another program put there meanwhile is never replaced. Returns errno, 0 when done.
int place_built_file(const QString& built, const QString& target, const FileIdentity& replacing = {});

// Renames the finished file `built` over `target`, whatever lies there, once its content is on
// the disk; a rollback journal of the replaced file goes first, so it is never rolled back over the
// new one. Returns errno, 0 when done.
int replace_with_built_file(const QString& built, const QString& target);

} // namespace morvel::store
