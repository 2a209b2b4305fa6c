#include "payroll/windows/code_lists/dialog_fields.h"

#include "shared/core/decimal_rounding.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/key_filters.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace morvel::payroll {

namespace {
QLineEdit* labelled(QGridLayout* form, QWidget* parent, const QString& name, const QString& label, int length, int row,
                    int column) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    const int chars = std::max(length, 4);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(std::min(chars, 40), QLatin1Char('0'))) + 12);
    auto* caption = new QLabel(label, parent);
    caption->setBuddy(edit);
    form->addWidget(caption, row, column);
    form->addWidget(edit, row, column + 1);
    return edit;
}
} // namespace

QLineEdit* add_number_field(QGridLayout* form, QWidget* parent, const QString& name, const QString& label, int digits,
                            int row, int column) {
    QLineEdit* edit = labelled(form, parent, name, label, digits, row, column);
    edit->setAlignment(Qt::AlignRight);
    attach_integer_filter(edit, minus_never, digits);
    return edit;
}

QLineEdit* add_text_field(QGridLayout* form, QWidget* parent, const QString& name, const QString& label, int length,
                          int row, int column) {
    return labelled(form, parent, name, label, length, row, column);
}

QLineEdit* add_amount_field(QGridLayout* form, QWidget* parent, const QString& name, const QString& label, int length,
                            int row, int column) {
    QLineEdit* edit = labelled(form, parent, name, label, length, row, column);
    edit->setAlignment(Qt::AlignRight);
    attach_decimal_filter(edit, minus_never, length, 2);
    return edit;
}

bool refuse_with(const QString& message, QLineEdit* field) {
    if (message.isEmpty()) return false;
    inform_user(message);
    if (field) field->setFocus();
    return true;
}

QString edit_number_text(double value) {
    return shortest_decimal_text(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace morvel::payroll
