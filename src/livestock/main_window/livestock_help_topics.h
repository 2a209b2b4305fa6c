#pragma once
#include <QString>

namespace morvel::livestock {

// The help pages of the livestock windows, by their form names.
void register_livestock_help_topics(const QString& main_window_class);

} // namespace morvel::livestock
