#pragma once
#include <QChar>
#include <QString>
#include <functional>

class QAbstractItemModel;
class QLabel;
class QTableView;

namespace morvel {

// Export of what a grid shows: its column titles and, for every row, the text of each column.

// Writes the model into a CSV file in the Windows code page of Central Europe with CR LF line
// ends: a title line, then one line per row; text columns are enclosed in `quote` (quotes
// inside are written as they are). Throws FileError when the file cannot be written.
void write_grid_csv(const QAbstractItemModel& model, const QString& path, QChar separator, QChar quote);

// Offers the save dialog ("Soubor CSV (text s oddělovačem)") with the default path when asked,
// writes the file and shows the completion message when it is not empty. Cancel ends without a
// message. Returns the written file, empty when nothing was written.
QString export_grid_to_csv(QTableView* grid, const QString& default_path, QChar separator, QChar quote,
                           bool ask_for_file, const QString& completion_message);

// The save dialog of the CSV export; tests replace it (empty answer = cancelled, an empty
// chooser brings the dialog back).
using SaveFileChooser = std::function<QString(QWidget* parent, const QString& default_path)>;
void set_save_file_chooser(SaveFileChooser chooser);

// How the cells of a workbook are written: numbers of numeric columns as numbers, or every cell
// as the text the grid shows.
enum class XlsxCells { Typed, Text };

// Writes the model into a new workbook: titles in row 1, rows from row 2; numbers of numeric
// columns as numbers (with XlsxCells::Typed), everything else as the shown text. The label, when
// given, counts the rows as they are written. Throws FileError when the workbook cannot be written.
void write_grid_xlsx(const QAbstractItemModel& model, const QString& path, QLabel* counter = nullptr,
                     XlsxCells cells = XlsxCells::Typed);

// Writes the grid into a new workbook in the temporary folder and opens it with the desktop's
// spreadsheet program (`open`, by default the desktop). Returns the workbook's path.
QString export_grid_to_excel(QTableView* grid, QLabel* counter,
                             const std::function<void(const QString&)>& open = {},
                             XlsxCells cells = XlsxCells::Typed);

} // namespace morvel
