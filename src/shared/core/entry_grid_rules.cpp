#include "shared/core/entry_grid_rules.h"

namespace morvel {

GridCell next_cell(GridCell at, int lines, int last_column) {
    if (at.column < last_column) return {at.line, at.column + 1};
    return {at.line < lines ? at.line + 1 : 1, 1};
}

QString slash_text(const QString& cell, int line, const QString& text_above) {
    return line > 1 && cell == QLatin1String("/") ? text_above : cell;
}

} // namespace morvel
