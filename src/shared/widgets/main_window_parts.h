#pragma once
#include <QColor>
#include <QHash>
#include <QList>
#include <functional>
#include <utility>

class QAction;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace morvel {

// Pieces every module's main window is made of.

// Paints the widget's background in `colour`.
void fill_background(QWidget* widget, const QColor& colour);

// The menu action "acName" of a main window, added to it and run by `run`; "acKonec" takes Esc.
QAction* add_menu_action(QWidget* window, const QString& name, const QString& caption, std::function<void()> run);

// The menu button of an action "acName": "btName", its caption, as wide as its panel.
QToolButton* menu_action_button(QWidget* parent, QAction* action);

// The buttons of `actions` (each with its group) under `body`: a group's in its column, the others
// in a row along the bottom, which takes grid row `bottom_row` across `width` columns.
void place_menu_buttons(QWidget* body, QGridLayout* grid, const QHash<int, QVBoxLayout*>& columns,
                        const QList<std::pair<QAction*, int>>& actions, int bottom_row, int width);

// The module's name at the left of the top bar, large and in the suite's blue.
QLabel* module_name_label(QWidget* parent, const QString& name);

} // namespace morvel
