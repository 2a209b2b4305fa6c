#pragma once
#include <QColor>

class QObject;
class QWidget;

namespace morvel {

// Moves the focus from `from` to the next (or previous) control of its window that takes the
// focus by Tab; does nothing when there is none.
void move_focus(QWidget* from, bool forward);

// Background colour of an edit control (its palette's Base role).
QColor edit_background(const QWidget* widget);
void set_edit_background(QWidget* widget, const QColor& colour);

// The numeric tag of a widget (dynamic property "tag", 0 when unset).
int widget_tag(const QObject* object);
void set_widget_tag(QObject* object, int tag);

} // namespace morvel
