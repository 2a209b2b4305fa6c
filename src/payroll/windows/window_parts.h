#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "shared/core/typed_entry.h"

class QDialog;
class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QWidget;

namespace morvel {
class TkvEdit;
}
namespace morvel::report {
class DataSources;
struct Report;
}

namespace morvel::payroll {

// A read-only grid of whole rows with striped rows; the parent filters its events.
QTableWidget* list_grid(QWidget* parent, const char* name, const QStringList& headers);
// Replaces the grid's rows; `right` lists the columns aligned to the right (numbers, amounts).
void set_grid_rows(QTableWidget* grid, const QList<QStringList>& rows, const QList<int>& right = {});
// A typed edit of at most `length` characters; `negative` lets a number take a leading minus.
TkvEdit* typed_edit(QWidget* parent, const QString& name, EditType type, int length, bool negative = false);
// A whole number that may be left empty (a filter's bound: every employee or value; a choice
// read only when a run starts, a file is written or a print made, where it is checked): typed
// text is checked on leaving; one of ten digits or more is kept as its digits.
TkvEdit* optional_integer_edit(QWidget* parent, const QString& name, int length, bool negative = false);
// A push button that Enter does not press by default.
QPushButton* push(QWidget* parent, const char* name, const QString& caption);
// Puts the focus on the first control of `page` that Tab reaches (Enter on a list of pages).
void focus_first_control(QWidget* page, QWidget* window);
// The report in the shared preview, a window of its own over `owner` that goes when closed.
void show_report_preview(QWidget* owner, const report::Report& report, const report::DataSources& sources,
                         const QString& form);
// "Uložit" and "Storno" at the right of a row, pressing the dialog's accept and reject.
QHBoxLayout* save_cancel(QDialog* dialog);

} // namespace morvel::payroll
