#pragma once
#include "stock/core/stock_session.h"

#include <QWidget>

namespace morvel::stock {

// The stock task window of type T under `owner`: made on first use with the session, then kept.
template <typename T> T& kept_window(QWidget& owner, StockSession& session) {
    T* window = owner.findChild<T*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new T(session, &owner);
        window->setWindowFlag(Qt::Window, true);
    }
    return *window;
}

} // namespace morvel::stock
