#pragma once
#include <QString>

namespace morvel {

// copy_files with a progress window and the overwrite question; true when everything was copied.
// A failure is shown in a message box; stopping the copy or answering "Cancel" gives false.
bool copy_files_shell(const QString& source, const QString& target);

} // namespace morvel
