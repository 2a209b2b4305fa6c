#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace morvel::launcher {

// Overall progress of the archive being written, 0-100.
using ArchiveProgress = std::function<void(int percent)>;

// Writes the password-protected archive (AES-256, fastest deflate) of a consistent copy of the
// firm folder's files (FolderSnapshot, taken in a private temporary folder: everything below the
// folder but "*.zip" files and the store's work files), so programs may go on writing; the
// comment is the firm folder's path. The archive is written under a temporary name and then
// replaces any archive of the same name. Links are left out; returns them as backup_entries
// gives them. Throws ActionError with a Czech message; nothing is left behind after a failure.
QStringList write_firm_archive(const QString& firm_folder, const QString& archive_path,
                               const QString& password, const ArchiveProgress& progress = {});

// backup_root/<firm> - #<number>.zal with a random number from 0 to 2147483646.
QString backup_archive_path(const QString& backup_root, const QString& firm);

} // namespace morvel::launcher
