#pragma once
#include <QWidget>

namespace morvel::test {

// A window's child by object name and kind; null when it has none.
template <typename T> T* child(QWidget* w, const char* name) { return w->findChild<T*>(QLatin1String(name)); }

} // namespace morvel::test
