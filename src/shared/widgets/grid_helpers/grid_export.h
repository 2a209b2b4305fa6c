#pragma once
#include <QChar>
#include <QList>
#include <QString>
#include <functional>

class QAbstractItemModel;
class QLabel;
class QTableView;
class QWidget;

namespace morvel {

// Export of what a grid shows: its column titles and, for every row, the text of each column.

// Writes the model into a CSV file in the Windows code page of Central Europe with CR LF line
// ends: a title line, then one line per row; text columns are enclosed in `quote` (quotes
// inside are written as they are). Throws FileError when the file cannot be written.
// In both files a text that begins with =, +, -, @, a tab or a line end is written after an
// apostrophe, so that a spreadsheet opening the file shows it and does not run it as a formula.
void write_grid_csv(const QAbstractItemModel& model, const QString& path, QChar separator, QChar quote);

// A delimited file as the table export writes it: the chosen columns in their order, every value
// (the titles too) followed by the separator, so each line ends with one. Values are the text a
// user would type into the field: dates "d.m.yyyy", numbers with a decimal comma and no grouping.
// With `quote_text` text values stand between double quotes; a value that holds a quote, the
// separator or a line break is quoted in any case, its quotes doubled, so the file reads back.
struct DelimitedLayout {
    QList<int> columns;  // model columns in file order
    QChar separator;
    bool quote_text = true;
    // After each row, with the rows written and the row count; false stops the export.
    std::function<bool(int written, int rows)> progress;
};
// Windows-1250 with CR LF, written under a temporary name and renamed when whole. False when
// `progress` stopped it: the rows until then are written. Throws FileError.
bool write_delimited_file(const QAbstractItemModel& model, const QString& path, const DelimitedLayout& layout);
// The value as a user would type it into its field (see above).
QString typed_field_text(const QVariant& value);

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
