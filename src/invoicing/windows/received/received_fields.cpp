#include "invoicing/windows/received/received_fields.h"

#include "shared/widgets/form_style.h"
#include "shared/widgets/key_filters.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace morvel::invoicing {

namespace {

QLineEdit* named(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

QLineEdit* digits_edit(QWidget* parent, const char* name, int max_digits) {
    QLineEdit* edit = named(parent, name);
    attach_integer_filter(edit, minus_never, max_digits);
    edit->setMaxLength(max_digits);
    fit_edit_to_length(edit);
    return edit;
}

QLineEdit* amount_edit(QWidget* parent, const char* name, bool minus, int max_length) {
    QLineEdit* edit = named(parent, name);
    attach_decimal_filter(edit, minus ? minus_first_only : minus_never, max_length, 2);
    edit->setMaxLength(max_length);
    edit->setAlignment(Qt::AlignRight);
    fit_edit_to_length(edit);
    return edit;
}

QLineEdit* text_edit(QWidget* parent, const char* name, int max_length) {
    QLineEdit* edit = named(parent, name);
    attach_length_filter(edit, max_length);
    edit->setMaxLength(max_length);
    fit_edit_to_length(edit);
    return edit;
}

QLabel* add_labelled(QGridLayout* grid, int row, int column, const QString& label, QWidget* edit, int span) {
    auto* text = new QLabel(label, edit->parentWidget());
    text->setBuddy(edit);
    grid->addWidget(text, row, column);
    grid->addWidget(edit, row, column + 1, 1, span, Qt::AlignLeft);
    return text;
}

} // namespace morvel::invoicing
