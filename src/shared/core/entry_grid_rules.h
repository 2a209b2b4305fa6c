#pragma once
#include <QString>

namespace morvel {

// Rules of a grid typed cell by cell that do not need a screen.

struct GridCell {
    int line, column;
};
// Enter: the next column, from the last column to column 1 of the next line, from the last
// line back to line 1.
GridCell next_cell(GridCell at, int lines, int last_column);

// The text a cell of a text column gets when it is left holding exactly "/": the text of the
// line above (lines below the first only); otherwise the cell as it is.
QString slash_text(const QString& cell, int line, const QString& text_above);

} // namespace morvel
