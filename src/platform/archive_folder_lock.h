#pragma once
#include <QString>
#include <QStringList>

namespace morvel {

// Held while an archive is written into `folder`. Writers there share the lock; the one that finds
// no other writer first removes what killed writers left: partial archives ("<archive>.part") and
// the zip library's temporary copies of them ("<archive>.part.XXXXXX"). `archiveMasks` name the
// finished archives ("*.zip"), so that no other file of the folder is touched.
class ArchiveFolderLock {
public:
    ArchiveFolderLock(const QString& folder, const QStringList& archiveMasks);
    ~ArchiveFolderLock();
    ArchiveFolderLock(const ArchiveFolderLock&) = delete;
    ArchiveFolderLock& operator=(const ArchiveFolderLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace morvel
