#pragma once
#include "platform/descriptor_files.h"

#include <QByteArray>
#include <QString>

namespace morvel::store {

class HeldFolder;

// A new table file being built under a hidden name (building_table_path), held from its creation
// until it is placed or given up, so that another program's sweep of leftovers keeps it. The hold
// is a lock of a byte far above those the engine locks: it never stands in the way of the
// engine's own locks on the file, in this program or another, nor depends on the file's bytes
// being a table the engine can read.
class BuildingFile {
public:
    // Creates a new, empty file under a new hidden name in the held `folder` (which outlives this
    // object); path() is empty and error() tells why (errno) when none could be made.
    explicit BuildingFile(const HeldFolder& folder);
    // Lets the hold go, if it was not let go before.
    ~BuildingFile();
    BuildingFile(const BuildingFile&) = delete;
    BuildingFile& operator=(const BuildingFile&) = delete;

    const QString& path() const { return path_; }  // the name the engine knows it by (held_folder.h)
    const QByteArray& name() const { return name_; }  // in the folder
    int error() const { return error_; }
    // The table's modes put on the file and its content synced, through the held descriptor.
    int narrowAndSync() const;
    // Lets the hold go, once the file is renamed into place or removed: closing the descriptor also
    // ends this program's engine locks on the file, so every connection to it is closed first.
    void release();

private:
    QString path_;
    QByteArray name_;
    Descriptor fd_;
    quint64 device_ = 0, inode_ = 0;
    int error_ = 0;
};

// Removes the new table file `path` a builder left in a folder, with its journal, unless its
// builder still holds it (in this program or another); true when it went.
bool remove_unheld_building_file(const QString& path);

} // namespace morvel::store
