#pragma once
#include <QString>

namespace morvel::assets {

// The help pages of the program's windows, registered for the windows under its main window.
void register_asset_help_topics(const QString& main_window_class);

} // namespace morvel::assets
