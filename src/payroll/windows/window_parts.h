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

namespace morvel::payroll {

// A read-only grid of whole rows with striped rows; the parent filters its events.
QTableWidget* list_grid(QWidget* parent, const char* name, const QStringList& headers);
// Replaces the grid's rows; `right` lists the columns aligned to the right (numbers, amounts).
void set_grid_rows(QTableWidget* grid, const QList<QStringList>& rows, const QList<int>& right = {});
// A typed edit of at most `length` characters; `negative` lets a number take a leading minus.
TkvEdit* typed_edit(QWidget* parent, const QString& name, EditType type, int length, bool negative = false);
// A push button that Enter does not press by default.
QPushButton* push(QWidget* parent, const char* name, const QString& caption);
// "Uložit" and "Storno" at the right of a row, pressing the dialog's accept and reject.
QHBoxLayout* save_cancel(QDialog* dialog);

} // namespace morvel::payroll
