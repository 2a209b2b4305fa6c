#pragma once
#include "assets/core/asset_session.h"

#include <QWidget>

namespace morvel::assets {

// The task window of type T under `owner`: made on first use with the session, then kept.
template <typename T> T& kept_asset_window(QWidget& owner, AssetSession& session) {
    T* window = owner.findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new T(session, &owner);
        window->setWindowFlag(Qt::Window, true);
    }
    return *window;
}

} // namespace morvel::assets
