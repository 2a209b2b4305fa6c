#include "shared/widgets/grid_helpers/column_widths.h"

#include "platform/store/field_def.h"
#include "platform/store/table_cursor.h"
#include "platform/store/table_model.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace morvel {

namespace {

// Beyond this a long text (a memo, an address line of 250) would push the other columns away.
constexpr int widest_column_chars = 50;

int header_width(const QTableView* grid, int column) {
    const QHeaderView* header = grid->horizontalHeader();
    const QString title = grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Room for the sort arrow as well: a header the user sorts by must still read whole.
    return header->fontMetrics().horizontalAdvance(title) + 4 * margin + 16;
}

// The widest of the rows read so far, as the grid's delegate draws them (public on the base only).
int contents_width(const QTableView* grid, int column) {
    return static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(column);
}

int cell_width(const QTableView* grid, int chars) {
    const QFontMetrics& metrics = grid->fontMetrics();
    const int char_width = std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return chars * char_width + 2 * margin + 6;
}

} // namespace

int field_display_chars(const store::FieldDef& field) {
    using store::FieldType;
    switch (field.type) {
    case FieldType::Text: return std::max(1, field.size);
    case FieldType::Number:
    case FieldType::Money: return 15;  // "-999 999 999,99"
    case FieldType::SmallInt: return 6;
    case FieldType::Integer:
    case FieldType::AutoInc: return 11;
    case FieldType::Logical: return 3;
    case FieldType::Date: return 10;
    case FieldType::Time: return 8;
    case FieldType::Timestamp: return 19;
    default: return widest_column_chars;
    }
}

void fit_column_to_chars(QTableView* grid, int column, int chars) {
    grid->setColumnWidth(column, std::max(cell_width(grid, std::min(chars, widest_column_chars)), header_width(grid, column)));
}

void fit_columns_to_fields(QTableView* grid) {
    if (!grid->model()) return;
    const auto* table = dynamic_cast<const store::TableModel*>(grid->model());
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const store::FieldDef* field =
            table && c < table->columns().size() ? table->cursor().def().field(table->columns()[c].field) : nullptr;
        if (field) {
            fit_column_to_chars(grid, c, field_display_chars(*field));
            // A column that shows a text made of its value (a name for a number, a name of two
            // fields) is as wide as the rows read so far say as well.
            if (table->columns()[c].format)
                grid->setColumnWidth(c, std::max(grid->columnWidth(c),
                                                 std::min(contents_width(grid, c), cell_width(grid, widest_column_chars))));
        } else {
            grid->resizeColumnToContents(c);
            const int content = std::min(grid->columnWidth(c), cell_width(grid, widest_column_chars));
            grid->setColumnWidth(c, std::max(content, header_width(grid, c)));
        }
    }
}

void fit_grid_to_contents(QTableView* grid, int widest) {
    if (!grid->model()) return;
    QHeaderView* header = grid->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        const int width = std::max(contents_width(grid, c), header->sectionSizeHint(c));
        if (!(header->stretchLastSection() && c == grid->model()->columnCount() - 1)) grid->setColumnWidth(c, width);
        columns += width;
    }
    const int frame = 2 * grid->frameWidth() + (grid->verticalHeader()->isVisible() ? grid->verticalHeader()->width() : 0) +
                      grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    grid->setMinimumWidth(std::max(grid->minimumWidth(), std::min(widest, columns + frame)));
}

} // namespace morvel
