#pragma once
#include <QString>

namespace morvel {

// Deletes every plain file directly in `folder` that matches `mask` (sub-folders untouched).
// The number deleted; 0 when the folder does not exist; -1 when it cannot be listed. A file that
// cannot be deleted is skipped and not counted. Never throws.
int delete_files_by_mask(const QString& folder, const QString& mask);

// Deletes every file matching the mask of `path_with_mask` ("/data/Ucet/*.px") in its folder;
// failures are ignored.
void delete_files_matching(const QString& path_with_mask);

// The index and validity files that old tables left beside them: *.px, *.x??, *.y??, *.val.
void delete_paradox_aux_files(const QString& folder);

// Moves a file or folder to the desktop's trash, without asking; false on any error, and false
// (the file put back) when the move did not land in a trash.
bool delete_to_recycle_bin(const QString& path);

} // namespace morvel
