#include "shared/widgets/edit_focus.h"

#include <QVariant>
#include <QWidget>

namespace morvel {

void move_focus(QWidget* from, bool forward) {
    if (!from)
        return;
    QWidget* window = from->window();
    QWidget* candidate = from;
    for (;;) {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == from)
            return;
        if (candidate->window() != window || candidate->isWindow() || candidate->focusProxy())
            continue;
        if ((candidate->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        if (!candidate->isVisibleTo(window) || !candidate->isEnabled())
            continue;
        candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

QColor edit_background(const QWidget* widget) { return widget->palette().color(QPalette::Base); }

void set_edit_background(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

int widget_tag(const QObject* object) { return object->property("tag").toInt(); }
void set_widget_tag(QObject* object, int tag) { object->setProperty("tag", tag); }

} // namespace morvel
