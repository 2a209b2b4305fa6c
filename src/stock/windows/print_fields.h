#pragma once
#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace morvel::stock {

// A selection row of a print window: its caption, then the "from" field and, when `to_name` is
// given, the "to" field; the fields get the object names the prints are known by.
struct RangeRow {
    QLineEdit* from = nullptr;
    QLineEdit* to = nullptr;
};
RangeRow add_range_row(QGridLayout* grid, int row, const QString& caption, const QString& from_name,
                       const QString& to_name = {});

// The three sort or subtotal fields of a print window in one row, each taking a row number.
void add_position_fields(QGridLayout* grid, int row, const QString& caption, const QString& note,
                         const QString (&names)[3], QLineEdit* (&fields)[3]);

} // namespace morvel::stock
