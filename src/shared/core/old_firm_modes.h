#pragma once
#include <QString>

namespace morvel {

// A firm written before its files were made private (folders 0755, files 0644) was readable to
// every account of the computer. Its opening narrows what this user owns there to the private
// modes and says so in one line; a firm already private is left as it is, without a word.
void make_old_firm_private(const QString& firm_folder);

} // namespace morvel
