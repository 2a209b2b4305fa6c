#pragma once
#include <QChar>
#include <QObject>
#include <QString>

class QLineEdit;

namespace morvel {

// Minus rules of the number filters.
enum MinusMode { minus_first_only = 1, minus_never = 2, minus_required = 3 };

// Each filter gets the typed character and the field's current text; a refused character is
// set to QChar() (the null character) with a beep. The text itself is never changed.
void filter_integer_key(QChar& key, const QString& text, int minus_mode, int max_digits);
void filter_decimal_key(QChar& key, const QString& text, int minus_mode, int max_length, int max_decimals);
void filter_length_key(QChar& key, const QString& text, int max_length);

// Fastens a filter to a plain edit field: every typed character, and every character of pasted
// text, passes the filter against the text as it would stand at that point. A decimal field
// shows its number grouped with its decimals while it is not focused (amount_display.h); a point
// typed into it is its decimal comma.
void attach_integer_filter(QLineEdit* edit, int minus_mode, int max_digits);
void attach_decimal_filter(QLineEdit* edit, int minus_mode, int max_length, int max_decimals);
void attach_length_filter(QLineEdit* edit, int max_length);

// The key `typed` is typed into the field as `meant` (a point of the numeric keypad or of
// another habit is the decimal comma), through every filter of the field.
void type_key_as(QLineEdit* edit, QChar typed, QChar meant);

} // namespace morvel
