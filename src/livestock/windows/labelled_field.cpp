#include "livestock/windows/labelled_field.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace morvel::livestock {

QLineEdit* labelled_field(QGridLayout* grid, QWidget* parent, const QString& name, const QString& caption, int row,
                          int column) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

} // namespace morvel::livestock
