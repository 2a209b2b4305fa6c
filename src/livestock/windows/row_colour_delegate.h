#pragma once
#include "shared/widgets/striped_rows.h"

#include <QColor>
#include <functional>

namespace morvel::livestock {

// The striped drawing of a list grid with the text of a row in the colour one of its cells names
// (the first unless told; an invalid colour keeps the normal one): movement types by their kind,
// group headers in red, posting rules by their movement.
class RowColourDelegate : public StripedRowDelegate {
    Q_OBJECT
public:
    RowColourDelegate(QAbstractItemView* grid, std::function<QColor(const QString& cell)> colour, int column = 0);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<QColor(const QString&)> colour_;
    int column_;
};

// Removals red, moves and transfers in green, out navy.
QColor movement_row_colour(const QString& number);
// Group headers (X00) red.
QColor category_row_colour(const QString& number);
// Posting rules: the depreciation rule green, removals red, the others blue.
QColor rule_row_colour(const QString& movement);

} // namespace morvel::livestock
