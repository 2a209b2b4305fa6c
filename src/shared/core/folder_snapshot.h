#pragma once
#include "platform/private_temporary_folder.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace morvel {

// The entries of a folder that a backup takes, relative to it with "/", in name order (a folder
// before its contents); folders end in "/". The folder is walked by descriptor. Zip archives lying in the folder, the store's work
// files (its main file, super-journals, rollback journals) and the work tables of runs are left out.
// So are symbolic links, whose targets are no part of the firm (a link to a key of the user's must
// not put the key into an archive sent away): `left_out_links` gets each as "entry (odkaz na target)".
QStringList backup_entries(const QString& folder, QStringList* left_out_links = nullptr);

// The line a run's protocol shows for the links an archive left out; empty when there were none.
QString left_out_links_line(const QStringList& left_out_links);

// A consistent copy of a folder, taken while other programs write in it: each table through the
// store's online copy, one after another, the other files (control records, ini files) as they
// are. The folder is opened once and listed and read below its descriptor. The copy lies in a
// PrivateTemporaryFolder, never beside the archive (whose folder a co-worker may write), and is
// removed with this object; an archive reads it through `fd()`. Throws FileError or
// store::StoreError (Czech). `progress` gets the share of bytes copied, 0-100.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const QString& folder, const std::function<void(int)>& progress = {});

    QString path() const { return copy_.path(); }
    int fd() const { return copy_.fd(); }  // the copy's folder, held while the object lives
    const QStringList& entries() const { return entries_; }  // as backup_entries(folder)
    QStringList files() const;                                // the entries that are files
    const QStringList& left_out_links() const { return links_; } // as backup_entries gives them

private:
    PrivateTemporaryFolder copy_;
    QStringList links_; // filled while entries_ is listed
    QStringList entries_;
};

} // namespace morvel
