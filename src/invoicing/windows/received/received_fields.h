#pragma once
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace morvel::invoicing {

// Edits of the received-invoice windows: the object name, the input they take and a Czech label.
QLineEdit* digits_edit(QWidget* parent, const char* name, int max_digits);
QLineEdit* amount_edit(QWidget* parent, const char* name, bool minus, int max_length = 15);
QLineEdit* text_edit(QWidget* parent, const char* name, int max_length);
// The label in column `column`, the edit beside it.
QLabel* add_labelled(QGridLayout* grid, int row, int column, const QString& label, QWidget* edit, int span = 1);

} // namespace morvel::invoicing
