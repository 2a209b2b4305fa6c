#pragma once
#include <QString>

namespace morvel {

// Rewrites a text file as UTF-8 with a byte-order mark. The old encoding comes from its
// byte-order mark (UTF-8, UTF-16 LE/BE); without one, valid UTF-8 stays UTF-8 and anything else
// is read as windows-1250. The new file replaces the old one at once; throws FileError when the
// file cannot be read or written, leaving it as it was.
void convert_file_to_utf8(const QString& path);

} // namespace morvel
