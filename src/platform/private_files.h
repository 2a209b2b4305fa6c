#pragma once
#include <QFileDevice>
#include <QString>

namespace morvel {

// What a user's work writes (the data root, firm folders, tables, prints, exports, filings, bank
// files, backups) holds wages, birth numbers and bank accounts: only its owner may read it, or,
// where an office shares one data root, the owner's group as well. Set once at start-up.
enum class DataSharing { Owner, Group };
void set_data_sharing(DataSharing sharing);
DataSharing data_sharing();

QFileDevice::Permissions private_file_permissions();    // 0600, or 0660 with the group
int private_file_mode();                                // the same as the system's mode bits
QFileDevice::Permissions private_folder_permissions();  // 0700, or 0770 with the group

// Creates the folder and its missing parents like QDir::mkpath, each folder it creates private
// whatever the umask; folders that existed keep their modes. False when it cannot be made.
bool make_private_folder(const QString& path);
// Gives a file just written the private modes; false when the file system refused.
bool make_file_private(const QString& path);
// The same for a file still open for writing (a QSaveFile before its commit keeps them).
bool make_file_private(QFileDevice& file);

// Opens a file (a QSaveFile, a QFile) for writing with the private modes from the start.
bool open_private_for_writing(QFileDevice& file);

// Opens (creating it when missing) a file that is locked by descriptor; -1 when it cannot be.
int open_private_lock_file(const QByteArray& path);

// Narrows the process's umask to the sharing, so that files other libraries create (the database
// engine's journals, temporary files) are private too.
void apply_private_umask();

} // namespace morvel
