#pragma once
#include <QString>

namespace morvel::launcher {

// The help pages of the program's windows, registered for the windows under its main window.
void register_launcher_help_topics(const QString& main_window_class);

} // namespace morvel::launcher
