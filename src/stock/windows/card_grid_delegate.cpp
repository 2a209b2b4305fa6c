#include "stock/windows/card_grid_delegate.h"

#include <QAbstractItemView>
#include <QApplication>

namespace morvel::stock {

RedRowDelegate::RedRowDelegate(QAbstractItemView* grid, std::function<bool(int row)> red)
    : StripedRowDelegate(grid), grid_(grid), red_(std::move(red)) {}

void RedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    draw_striped_row(painter, cell, index, grid_);
    if (red_(index.row())) {
        cell.palette.setColor(QPalette::Text, Qt::red);
        cell.palette.setColor(QPalette::HighlightedText, Qt::red);
    }
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

} // namespace morvel::stock
