#pragma once
#include <QtGlobal>

class QTableView;

namespace morvel {

// Where the current row of a grid stands: its row and its line on the screen, so that the
// grid can show the same place again after its data was re-read.
struct GridPlace {
    int row = -1;
    int line = 0; // visible line of the current row, counted from the top of the grid
};

GridPlace remember_place(const QTableView* grid);
// Makes `row` current and scrolls so that it stands on `line` again where the rows allow it.
void restore_place(QTableView* grid, int row, int line);

} // namespace morvel
