#pragma once
#include <QString>

#include <QChar>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace morvel::livestock {

// A line edit `name` with its Czech label in `column` of `row` and the edit beside it; the label
// is the edit's buddy, so its accelerator reaches the field.
QLineEdit* labelled_field(QGridLayout* grid, QWidget* parent, const QString& name, const QString& caption, int row,
                          int column = 0);

// Turns one typed character into another and keeps the text within a pattern.
void attach_typed_rule(QLineEdit* edit, QChar from, QChar to, const QString& pattern);
// SKP: at most 8 characters, "." only after the second and the fifth ("xx.xx.xx"); a typed comma
// becomes the point.
void attach_classification_rule(QLineEdit* edit);

} // namespace morvel::livestock
