#pragma once
#include <QString>
#include <optional>

class QGridLayout;
class QLineEdit;
class QTableView;
class QWidget;

namespace morvel::assets {

// How a field of the asset windows takes its characters.
enum class FieldInput {
    Digits,   // digits only, no minus sign
    Decimal,  // digits and one decimal comma, two decimals, no minus sign
    Text,     // any characters
    Capitals  // any characters, shown and kept in capitals
};

// An edit with its Czech label in `row` of a form grid (label in `column`, the edit after it).
QLineEdit* add_form_field(QGridLayout* grid, QWidget* parent, const QString& name, const QString& label, int row,
                          FieldInput input, int max_length, int column = 0);

// An amount as a user reads it: "1 234,50".
QString amount_text(double amount);
// The whole number typed, nothing for an empty edit.
std::optional<int> typed_whole(const QLineEdit* edit);
// The amount typed with a decimal comma; 0 for an empty edit.
double typed_amount(const QLineEdit* edit);

// A read-only, striped list grid with whole-row selection.
void setup_asset_grid(QTableView* grid, const QString& name);

} // namespace morvel::assets
