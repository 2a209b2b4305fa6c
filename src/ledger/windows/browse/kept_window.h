#pragma once
#include <QWidget>

namespace morvel::ledger {

struct LedgerSession;

// Ledger task windows are made on first need and kept. One is looked for among the direct
// children of `owner` and of each window above it, so that the main window and the windows it
// opened share one instance; a new one is parented to the top-most of them.
template <typename W> W* find_kept_window(QWidget* owner) {
    // Without its own meta-object findChild would take any dialog of the base class for W.
    static_assert(QtPrivate::HasQ_OBJECT_Macro<W>::Value, "a kept window needs Q_OBJECT");
    for (QWidget* w = owner; w; w = w->parentWidget())
        if (auto* found = w->findChild<W*>(QString(), Qt::FindDirectChildrenOnly)) return found;
    return nullptr;
}

template <typename W> W& kept_window(QWidget* owner, LedgerSession& session) {
    if (W* found = find_kept_window<W>(owner)) return *found;
    QWidget* top = owner;
    while (top && top->parentWidget())
        top = top->parentWidget();
    return *new W(session, top);
}

} // namespace morvel::ledger
