#include "shared/widgets/window_titles.h"

#include <QApplication>
#include <QWidget>

namespace morvel {

void retitle_windows(const QString& from_label, const QString& to_label) {
    const QString from = from_label.trimmed(), to = to_label.trimmed();
    if (from.isEmpty() || to.isEmpty() || from == to) return;
    const QString ending = QStringLiteral(" - ") + from;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QString title = window->windowTitle();
        if (title.endsWith(ending)) window->setWindowTitle(title.chopped(from.size()) + to);
    }
}

} // namespace morvel
