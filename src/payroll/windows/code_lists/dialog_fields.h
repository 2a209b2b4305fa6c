#pragma once
#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace morvel::payroll {

// A labelled edit in a form grid: whole numbers of at most `digits` digits.
QLineEdit* add_number_field(QGridLayout* form, QWidget* parent, const QString& name, const QString& label, int digits,
                            int row, int column = 0);
// A labelled text edit of at most `length` characters.
QLineEdit* add_text_field(QGridLayout* form, QWidget* parent, const QString& name, const QString& label, int length,
                          int row, int column = 0);
// A labelled amount edit (decimal comma, two decimals, at most `length` characters).
QLineEdit* add_amount_field(QGridLayout* form, QWidget* parent, const QString& name, const QString& label, int length,
                            int row, int column = 0);

// Shows the refusal and puts the focus into its field; false when there is no refusal.
bool refuse_with(const QString& message, QLineEdit* field);

// The shortest Czech form of a number for an edit ("350,5").
QString edit_number_text(double value);

} // namespace morvel::payroll
