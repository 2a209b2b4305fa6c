#pragma once
#include <QString>

namespace morvel::ledger {

// The help pages of the program's windows, registered for the windows under its main window.
void register_ledger_help_topics(const QString& main_window_class);

} // namespace morvel::ledger
