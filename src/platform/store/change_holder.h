#pragma once
#include <QString>

namespace morvel::store {

// Who makes a change over several files of a folder (folder_change.h), as the change records it
// beside the files it prepares: a program that waits for the change can say for whom it waits.
struct ChangeHolder {
    QString program;  // the program's name ("Ledgrix")
    QString user;     // the system account it runs under
    QString host;     // the computer it runs on
    qint64 process = 0;

    bool known() const { return !program.isEmpty(); }
};

// Records this process as the maker of the change whose staging folder this is; a record that
// cannot be written only leaves the change without its maker's name.
// The record is made anew in the open staging folder, never through what stands at its name.
void record_change_holder(int staging_folder_fd);
// The maker of the change under way in `folder`; an empty holder when there is no change, or its
// record is missing, a link or unreadable.
ChangeHolder change_holder(const QString& folder);

// The same for the holder of a lock kept as a folder of its own (held_folder_lock.h): the record
// in the open folder `lock_folder_fd` is written over by each new holder and never removed, so
// the folder is never left empty; one that cannot be written only leaves the lock without its
// holder's name.
void record_lock_holder(int lock_folder_fd);
ChangeHolder lock_holder(int lock_folder_fd);

} // namespace morvel::store
