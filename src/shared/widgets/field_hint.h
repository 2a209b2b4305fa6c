#pragma once
#include <QString>

class QLineEdit;

namespace morvel {

// A short note just below a field, over whatever lies there, for a few seconds or until the
// field loses the focus: why a typed key was refused ("Číslo dokladu má jen číslice."). The
// layout of the window never moves for it. Object name "fieldHint", one per window.
void show_field_hint(QLineEdit* field, const QString& text);

// The note a digits-only field shows when a key other than a digit is refused; without one the
// field says "Pole má jen číslice.".
void set_digits_hint(QLineEdit* field, const QString& text);
QString digits_hint(const QLineEdit* field);
// The note of a document number's field.
inline const QString document_digits_hint = QStringLiteral("Číslo dokladu má jen číslice.");

} // namespace morvel
