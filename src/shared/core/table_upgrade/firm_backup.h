#pragma once
#include <QString>
#include <QStringList>

namespace morvel::table_upgrade {

// Zips a consistent copy (FolderSnapshot) of everything under `firm_folder` (sub-folders with
// their relative paths; zip files and the store's work files left out) into
// backup_root/<firm>#<random number>.zip, a name not taken yet, readable by its owner only.
// The archive is written under a temporary name and renamed when complete, so a failure
// leaves no archive under the final name. Links are left out (`left_out_links` gets them as
// backup_entries gives them). Returns the archive's path; throws FileError (Czech).
QString backup_firm_folder(const QString& firm_folder, const QString& backup_root,
                           QStringList* left_out_links = nullptr);

// The same for the current firm of module_state() into its backup root, with the splash window;
// the user is told of the links left out.
QString zalohuj();

} // namespace morvel::table_upgrade
