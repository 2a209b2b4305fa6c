#pragma once
#include <QString>

namespace morvel {

// True for an eight-digit IČO whose last digit is the check digit of the first seven.
bool is_valid_ico(const QString& text);

} // namespace morvel
