#include "livestock/windows/row_colour_delegate.h"

#include "livestock/core/tables/livestock_tables.h"

#include <QAbstractItemView>

namespace morvel::livestock {

RowColourDelegate::RowColourDelegate(QAbstractItemView* grid, std::function<QColor(const QString&)> colour, int column)
    : StripedRowDelegate(grid), colour_(std::move(colour)), column_(column) {}

void RowColourDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    const QColor colour = colour_(index.siblingAtColumn(column_).data().toString());
    if (colour.isValid()) cell.palette.setColor(QPalette::WindowText, colour);
    StripedRowDelegate::paint(painter, cell, index);
}

QColor movement_row_colour(const QString& number) {
    const int n = number.toInt();
    if (n >= 51 && n <= 97) return QColor(Qt::red);
    if (n == move_in || n == transfer_in) return QColor(Qt::darkGreen);
    if (n == move_out || n == transfer_out) return QColor(0, 0, 128);  // navy
    return {};
}

QColor category_row_colour(const QString& number) {
    bool ok = false;
    const int n = number.toInt(&ok);
    return ok && n % 100 == 0 ? QColor(Qt::red) : QColor();
}

QColor rule_row_colour(const QString& movement) {
    const int n = movement.toInt();
    if (n == -1) return QColor(Qt::darkGreen);
    return n > 49 ? QColor(Qt::red) : QColor(Qt::blue);
}

} // namespace morvel::livestock
