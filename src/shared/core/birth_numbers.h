#pragma once
#include <QString>

#include "platform/date_value.h"

namespace morvel {

// Czech birth numbers "YYMMDD/XXX" (before 1954) or "YYMMDD/XXXX" with a check digit. The month
// field carries the sex (+50 for women) and the extended series (+20, +70).
bool is_valid_birth_number(const QString& text);
// The birth date from the digits of the text (with or without "/"); no date when none follows.
DateValue birth_date_from_birth_number(const QString& text);
// 1 for a man, 2 for a woman, 0 when the month field does not tell.
int sex_of_birth_number(const QString& text);
// "M", "Ž" or "0".
QString sex_letter_of_birth_number(const QString& text);

} // namespace morvel
