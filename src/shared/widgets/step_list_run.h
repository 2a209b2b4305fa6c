#pragma once
#include <QString>
#include <functional>

class QListWidget;
class QPushButton;

namespace morvel {

using StepLine = std::function<void(const QString&)>;

// Runs `work` under the wait cursor with `button` disabled, each line it gives added to `steps` and
// shown at once. The list is emptied first; cursor and button come back also when `work` throws.
void run_listing_steps(QListWidget* steps, QPushButton* button, const std::function<void(const StepLine&)>& work);

// A log whose long lines wrap at its width: nothing runs past its right edge, whatever its size.
void wrap_long_lines(QListWidget* log);

} // namespace morvel
