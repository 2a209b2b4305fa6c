#include "shared/widgets/striped_rows.h"

#include "shared/widgets/form_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace morvel {

void draw_striped_row(QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index,
                      const QAbstractItemView* grid) {
    // A row's own text colour (red rows, sections) stays; the rest reads in the window's.
    if (!index.data(Qt::ForegroundRole).isValid())
        option.palette.setColor(QPalette::Text, option.palette.color(QPalette::WindowText));
    option.palette.setColor(QPalette::HighlightedText, option.palette.color(QPalette::Text));
    const bool even_record = (index.row() + 1) % 2 == 0;
    const bool current = grid && grid->currentIndex().isValid() && grid->currentIndex().row() == index.row();
    if (current)
        painter->fillRect(option.rect, style_colour::highlight);
    else if (even_record)
        painter->fillRect(option.rect, style_colour::stripe);
    if (current || even_record) {
        option.backgroundBrush = Qt::NoBrush;
        option.state &= ~QStyle::State_Selected;
    }
}

bool draw_mark_checkbox(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
    const QAbstractItemModel* model = index.model();
    if (!model)
        return false;
    const auto is_mark = [](const QVariant& name) {
        return name.toString().compare(QLatin1String("znacka"), Qt::CaseInsensitive) == 0;
    };
    if (!is_mark(model->headerData(index.column(), Qt::Horizontal, Qt::UserRole)) &&
        !is_mark(model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole)))
        return false;
    QStyleOptionButton box;
    const int size = 20;
    box.rect = QRect(option.rect.left() + (option.rect.width() - size) / 2,
                     option.rect.top() + (option.rect.height() - size) / 2, size, size);
    box.state = QStyle::State_Enabled | (index.data().toBool() ? QStyle::State_On : QStyle::State_Off);
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_CheckBox, &box, painter, option.widget);
    return true;
}

StripedRowDelegate::StripedRowDelegate(QAbstractItemView* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void StripedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    draw_striped_row(painter, cell, index, grid_);
    if (draw_mark_checkbox(painter, cell, index))
        return;
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

} // namespace morvel
