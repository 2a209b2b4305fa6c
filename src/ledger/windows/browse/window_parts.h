#pragma once
#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QDialog;
class QLabel;
class QPushButton;
class QTableWidgetItem;
class QWidget;

namespace morvel {
class StoppableProgress;
}

namespace morvel::ledger {

// Small pieces the browse and recapitulation windows build alike.

// A push button that Enter in the window does not press.
QPushButton* make_button(QWidget* parent, const QString& name, const QString& text);
// A label that names `buddy` (its Czech label for the census and the key to reach it).
QLabel* make_label(QWidget* parent, const QString& text, QWidget* buddy);
// A window-wide action with its keys.
QAction* add_window_action(QWidget* window, const QString& name, const QString& text,
                           const QList<QKeySequence>& keys);
// "Zpět" and Esc of a window with a long run: they stop the run while it goes, else close the window.
void add_back_that_stops(QDialog* window, QPushButton* back, StoppableProgress* progress);
// A grid cell users cannot edit, vertically centred.
QTableWidgetItem* read_only_cell(const QString& text, Qt::Alignment alignment, bool selectable = false);

} // namespace morvel::ledger
