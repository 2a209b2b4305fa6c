#pragma once
#include "shared/widgets/print_preview_window.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace morvel::test {

// Texts of the preview `run` opens, joined by "|"; the preview is closed once laid out. Runs let
// messages through while they work, so the preview is looked for by a timer, not a nested wait.
inline QString preview_text_of(const std::function<void()>& run) {
    QString text;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<PrintPreviewWindow*>(top); p && p->isVisible() && p->rendering_finished()) {
                for (const auto& inst : p->document()->instances())
                    for (int i = 0; i < int(inst.items.size()); ++i) text += p->document()->item_text(inst, i) + '|';
                poll.stop();
                p->close();
                return;
            }
    });
    poll.start();
    run();
    return text;
}

} // namespace morvel::test
