#pragma once
#include <QStringList>

class QWidget;

namespace morvel::gallery {

// Amounts in a text a user reads that are not in the suite's form "1 234,50": a decimal point
// ("741051.00", "1 234567.00") or thousands without their blank ("741051,00"). Dates ("18.12.2026")
// and codes ("2026004") pass. Each fault quotes the amount.
QStringList amount_style_faults(const QString& text);

// The same over what a shown window lets the user read: labels, read-only edits, text views, list
// and grid cells (a code column, "číslo"/"faktura"/"doklad", must show its number ungrouped), and
// the laid-out pages of a print preview. Each fault names the control.
QStringList amount_style_faults(QWidget* window);

} // namespace morvel::gallery
