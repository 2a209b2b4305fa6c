#pragma once
#include "platform/descriptor_files.h"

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
int private_folder_mode();                              // 0700, or 0770 with the group

// Creates the folder and its missing parents like QDir::mkpath, each folder it creates private
// whatever the umask; folders that existed keep their modes. False when it cannot be made, and when
// a link stands at the folder's name, or a co-worker's link on the way to it: the firm's files
// would go into whatever folder the link names. `fault`, when given, then holds the Czech message.
bool make_private_folder(const QString& path, QString* fault = nullptr);
// The same, throwing FileError with that message.
void require_private_folder(const QString& path);
// The folder `name` of the open folder `parent_fd`, made private when missing (an existing one
// keeps its modes) and opened without following a link; invalid with errno (ELOOP or ENOTDIR
// where a link or a file stands at the name) when it cannot be.
Descriptor make_private_folder_at(int parent_fd, const QByteArray& name);
// Gives a folder just made the private modes. A folder that hands its group down (the setgid bit,
// as an office's shared data root has) keeps the bit, so what is made in it stays the office's.
bool make_folder_private(const QString& path);
// Gives a file just written the private modes; false when the file system refused.
bool make_file_private(const QString& path);
// The same for a file still open for writing (a SaveFile before its commit keeps them).
bool make_file_private(QFileDevice& file);

// Narrows every file and folder of the tree under `folder`, itself included, that is the owner's
// and open further than the sharing allows: bits are only taken away (`mode & wanted`), never
// added, a folder keeps the bit that hands its group down, and a file of several hard links is
// left alone. The tree is walked by descriptor; links are neither followed nor changed, nor is a
// link at `folder` itself. Returns how many it changed: data written before the modes were set.
int make_tree_private(const QString& folder);
// The same for a folder already open (open_own_folder).
int make_tree_private(int folder_fd);

// QFile::copy, the copy private: a template's or an older file's modes are not the firm's.
bool copy_file_private(const QString& from, const QString& to);

// Opens a file (a SaveFile, a QFile) for writing with the private modes from the start.
bool open_private_for_writing(QFileDevice& file);

// Opens (creating it when missing) a file that is locked by descriptor; -1 with errno when it cannot be.
int open_private_lock_file(const QByteArray& path);
// The same for the file `name` of the open folder `folder_fd`.
int open_private_lock_file_at(int folder_fd, const QByteArray& name);

// Narrows the process's umask to the sharing, so that files other libraries create (the database
// engine's journals, temporary files) are private too.
void apply_private_umask();

} // namespace morvel
