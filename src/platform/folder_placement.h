#pragma once
#include <QString>

namespace morvel {

// Puts the whole folder `built` where `target` is, in one step that a kill cannot split: one
// rename over a missing or empty folder, one exchange over a folder that holds files; the old
// folder then lies at the building name and is removed. Throws FileError (Czech).
void place_built_folder(const QString& built, const QString& target);

} // namespace morvel
