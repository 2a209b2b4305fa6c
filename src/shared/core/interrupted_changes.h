#pragma once
#include <QString>

namespace morvel {

// Finishes, or throws away, every change over several files (store::FolderChange) that a killed
// program left in the firm folder or one of its module folders, so that the opening of the firm
// reads each folder whole: all old files or all new. Waits for a change another program is making.
void finish_interrupted_firm_changes(const QString& firm_folder);

} // namespace morvel
