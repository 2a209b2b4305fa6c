#pragma once
#include <functional>

class QLineEdit;

namespace morvel::stock {

// Runs `recalculate` when a price field asks for it: on the release of Backspace, Delete, a digit
// of the numeric keypad or its decimal key, and when the field is left after it was changed by
// other keys (so that no level is stored with prices that do not add up).
void watch_recalculation(QLineEdit* field, std::function<void()> recalculate);

} // namespace morvel::stock
