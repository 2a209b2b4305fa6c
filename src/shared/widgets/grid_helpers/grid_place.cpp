#include "shared/widgets/grid_helpers/grid_place.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace morvel {

GridPlace remember_place(const QTableView* grid) {
    GridPlace place;
    if (!grid || !grid->currentIndex().isValid()) return place;
    place.row = grid->currentIndex().row();
    const int top = grid->rowAt(0);
    place.line = top >= 0 ? std::max(0, place.row - top) : 0;
    return place;
}

void restore_place(QTableView* grid, int row, int line) {
    if (!grid || !grid->model()) return;
    const int rows = grid->model()->rowCount();
    if (rows == 0) return;
    row = std::clamp(row, 0, rows - 1);
    // The scroll range follows the re-read rows only after the delayed layout.
    grid->doItemsLayout();
    const int column = std::max(0, grid->currentIndex().column());
    grid->setCurrentIndex(grid->model()->index(row, column));
    const int top = std::max(0, row - std::max(0, line));
    QScrollBar* bar = grid->verticalScrollBar();
    if (grid->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        bar->setValue(top);
    else
        bar->setValue(grid->verticalHeader()->sectionPosition(top));
}

} // namespace morvel
