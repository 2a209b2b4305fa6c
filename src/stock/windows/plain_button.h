#pragma once
#include <QPushButton>

namespace morvel::stock {

// A button of a task window that Enter never presses: Enter walks the fields.
inline QPushButton* plain_button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace morvel::stock
