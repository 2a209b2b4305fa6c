#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QStringList>

class QLineEdit;
class QTableWidget;
class QWidget;

namespace morvel::ledger {

// A grid of short texts typed into cells, as the cost-accounting settings keep them. Columns in
// `digit_columns` take digits only, up to `max_digits`; other cells up to their column's length.
QTableWidget* settings_grid(QWidget* parent, const QString& name, int rows, const QStringList& column_titles,
                            const QStringList& row_titles, const QList<int>& lengths, const QList<int>& digit_columns);
QString cell_text(const QTableWidget* grid, int row, int column);
void set_cell_text(QTableWidget* grid, int row, int column, const QString& text);
// Every cell row by row: entry i is row i / columns, column i % columns.
QStringList grid_texts(const QTableWidget* grid);
void set_grid_texts(QTableWidget* grid, const QStringList& texts);

// An edit of up to `digits` digits with a Czech label for the census.
QLineEdit* digits_edit(QWidget* parent, const QString& name, int digits, const QString& label);

// Shows a cost-accounting print in the shared preview over `parent`.
void preview_cost_print(QWidget* parent, const report::Report& report, report::DataSources sources,
                        const QString& parent_form);

} // namespace morvel::ledger
