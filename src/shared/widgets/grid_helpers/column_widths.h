#pragma once

class QTableView;

namespace morvel {
namespace store {
struct FieldDef;
}

// Characters the widest value of a field needs in a grid: a text column's declared width, the
// widest amount, number or date otherwise.
int field_display_chars(const store::FieldDef& field);

// Every column as wide as its field's values or its header, whichever is wider, so that nothing
// reads "27…". A grid over a table takes the widths from the table's fields, so the columns are
// right before the first row is read; other grids fit their present contents.
void fit_columns_to_fields(QTableView* grid);

// One column as wide as `chars` characters of the grid's font or its header, whichever is wider.
void fit_column_to_chars(QTableView* grid, int column, int chars);

// Every column as wide as the rows it holds now (and its header), and the grid at least as wide as
// its columns then, up to `widest` pixels: for a grid whose data decides its widths, called after
// each load. A stretching last column keeps stretching beyond its contents.
void fit_grid_to_contents(QTableView* grid, int widest = 1200);

} // namespace morvel
