#include "launcher/windows/clickable_label.h"

#include <QMouseEvent>

namespace morvel::launcher {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

} // namespace morvel::launcher
