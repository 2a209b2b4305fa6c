#pragma once
#include <QStringList>

class QWidget;

namespace morvel::gallery {

// Amounts not in the suite's form "1 234,50" (shared/core/amount_style.h) over what a shown window lets the
// user read: labels, read-only edits, text views, list and grid cells (a code column,
// "číslo"/"faktura"/"doklad", must show its number ungrouped), and the laid-out pages of a print preview.
// Each fault names the control.
QStringList amount_style_faults(QWidget* window);

} // namespace morvel::gallery
