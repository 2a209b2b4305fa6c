#include "shared/widgets/focus_frame.h"

#include <QAbstractItemView>
#include <QString>

namespace morvel {

void show_focus_frame(QAbstractItemView* view) {
    const QString kind = QString::fromLatin1(view->metaObject()->className());
    view->setStyleSheet(QStringLiteral("%1 { border: 2px solid transparent; } %1:focus { border: 2px solid palette(highlight); }")
                            .arg(kind));
}

} // namespace morvel
