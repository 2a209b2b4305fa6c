#pragma once
#include <QWidget>

namespace morvel {

// A module's task window of type T under `owner`: made on first use with the session, then kept.
template <typename T, typename Session> T& kept_window(QWidget& owner, Session& session) {
    T* window = owner.findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new T(session, &owner);
        window->setWindowFlag(Qt::Window, true);
    }
    return *window;
}

} // namespace morvel
