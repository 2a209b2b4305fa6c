#pragma once
#include <QLineEdit>

namespace morvel::ledger {

// An edit of the VAT windows, found by its object name as the forms name it.
inline QLineEdit* vat_named_edit(QWidget* owner, const QString& name) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(name);
    return e;
}

} // namespace morvel::ledger
