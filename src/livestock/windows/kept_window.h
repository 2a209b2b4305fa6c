#pragma once
#include "livestock/core/livestock_session.h"

#include <QWidget>

namespace morvel::livestock {

// The livestock task window of type T under `owner`: made on first use with the session, then kept.
template <typename T> T& kept_window(QWidget& owner, LivestockSession& session) {
    T* window = owner.findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new T(session, &owner);
        window->setWindowFlag(Qt::Window, true);
    }
    return *window;
}

} // namespace morvel::livestock
