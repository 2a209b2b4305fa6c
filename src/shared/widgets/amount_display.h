#pragma once
#include <QString>

class QLineEdit;

namespace morvel {

// An amount, quantity or price field shows its number as a user reads it ("1 250 000,00", with
// exactly the field's decimals; "83 169" for whole kilograms) while it does not hold the focus,
// and the plain text to type into while it does. Only the drawing changes: text() stays what was
// typed or set ("1250000"), so everything that reads the field reads the same number as before.
// A text that is not a plain number ("", "...", an already grouped figure) shows as it is.
// A decimal key filter declares its field so with its decimals; whole-number amounts are declared
// by their windows.
void show_as_amount(QLineEdit* edit, int decimals);

// The plain text ("1250000", "-15,1", ",5") as an amount with the decimals: grouped by a blank,
// the decimal comma, at least `decimals` decimals (typed ones are never cut). Any other text
// comes back unchanged.
QString amount_display_text(const QString& text, int decimals);

// What the field shows now: its amount form when declared and not focused, else its text.
QString field_shown_text(const QLineEdit* edit);

} // namespace morvel
