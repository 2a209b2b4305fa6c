#pragma once
#include <QString>

namespace morvel {

// After a change of firm or year, every window of the program still open or kept from before
// names the firm now open: a title ending in " - <from_label>" ends in " - <to_label>".
void retitle_windows(const QString& from_label, const QString& to_label);

} // namespace morvel
