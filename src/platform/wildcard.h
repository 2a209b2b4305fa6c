#pragma once
#include <QString>
#include <QStringList>

namespace morvel {

// File name masks with the rules of the system the suite's data comes from: "*" and "?",
// letters without regard to case, and the old quirks users rely on: "*.*" matches every name,
// "Kalk_jed.*" matches "Kalk_jed" too, "*." matches names without a dot, and a "?" before a dot
// or at the end may match nothing ("*.x??" matches "a.x", "a.x1" and "a.x12").
bool matches_mask(const QString& name, const QString& mask);

// Names (not paths) of the entries directly in `folder` that match `mask`, sorted; plain files
// only unless `with_folders`. Empty when the folder does not exist.
QStringList matching_entries(const QString& folder, const QString& mask, bool with_folders = false);

} // namespace morvel
