#pragma once
#include <QString>

namespace morvel {

// `path` itself when no such file exists (names compared without regard to case), else the first
// free of folder/name(1).ext, folder/name(2).ext, ...
QString unique_file_name(const QString& path);

} // namespace morvel
