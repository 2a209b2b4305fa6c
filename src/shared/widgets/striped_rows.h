#pragma once
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace morvel {

// Cell drawing of data grids: rows with an even record number striped, the current row
// highlighted, text in the window text colour; then the default drawing.
void draw_striped_row(QPainter* painter, QStyleOptionViewItem& option, const QModelIndex& index,
                      const QAbstractItemView* grid);

// A column whose field (header text, or the header's UserRole) is "znacka" in any case is drawn
// as a centred 20 x 20 check box, ticked when the value is true. Returns false for other columns.
bool draw_mark_checkbox(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);

// The delegate that data grids install to get both drawings.
class StripedRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit StripedRowDelegate(QAbstractItemView* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QAbstractItemView* grid_;
};

} // namespace morvel
