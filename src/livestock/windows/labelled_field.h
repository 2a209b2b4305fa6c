#pragma once
#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace morvel::livestock {

// A line edit `name` with its Czech label in `column` of `row` and the edit beside it; the label
// is the edit's buddy, so its accelerator reaches the field.
QLineEdit* labelled_field(QGridLayout* grid, QWidget* parent, const QString& name, const QString& caption, int row,
                          int column = 0);

} // namespace morvel::livestock
