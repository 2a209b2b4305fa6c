#include "shared/widgets/step_list_run.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

namespace morvel {

void run_listing_steps(QListWidget* steps, QPushButton* button, const std::function<void(const StepLine&)>& work) {
    steps->clear();
    button->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = [button] {
        QApplication::restoreOverrideCursor();
        button->setEnabled(true);
    };
    try {
        work([steps](const QString& line) {
            steps->addItem(line);
            steps->scrollToBottom();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void wrap_long_lines(QListWidget* log) {
    log->setWordWrap(true);
    log->setTextElideMode(Qt::ElideNone);
    log->setResizeMode(QListView::Adjust);
    log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace morvel
