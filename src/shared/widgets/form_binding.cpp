#include "shared/widgets/form_binding.h"

#include "platform/store/table_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace morvel {

namespace {

// One binding per control; a rebind replaces the connections of the last one.
const char kBindingTag[] = "dataBinding";

void write_field(store::TableCursor& cursor, const QString& field, const QVariant& value) {
    if (cursor.state() == store::TableCursor::State::Browse) {
        if (cursor.isEmpty()) return;
        cursor.edit();
    }
    cursor.setValue(field, value);
}

template <typename Widget, typename Signal, typename Read>
void on_user_change(Widget* widget, Signal signal, store::TableCursor& cursor, const QString& field, Read read) {
    QObject* binding = widget->template findChild<QObject*>(QLatin1String(kBindingTag), Qt::FindDirectChildrenOnly);
    delete binding;
    binding = new QObject(widget);
    binding->setObjectName(QLatin1String(kBindingTag));
    QObject::connect(widget, signal, binding, [&cursor, field, widget, read] { write_field(cursor, field, read(widget)); });
}

QString text_of(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

void bind_radio_group(QWidget* group, store::TableCursor& cursor, const QString& field) {
    const QVariant current = cursor.value(field);
    for (QRadioButton* button : group->findChildren<QRadioButton*>()) {
        const QVariant stands_for = button->property(data_value_property);
        {
            const QSignalBlocker quiet(button);
            button->setAutoExclusive(false);
            button->setChecked(!current.isNull() && text_of(stands_for) == text_of(current));
            button->setAutoExclusive(true);
        }
        on_user_change(button, &QRadioButton::clicked, cursor, field,
                       [stands_for](QRadioButton*) { return stands_for; });
    }
}

} // namespace

void bind_form_datasource(QWidget* form, store::TableCursor& cursor) {
    const QList<QWidget*> controls = form->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const QString field = control->property(data_field_property).toString();
        if (field.isEmpty()) continue;
        const QVariant value = cursor.value(field);
        const QSignalBlocker quiet(control);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(text_of(value));
            on_user_change(edit, &QLineEdit::textEdited, cursor, field, [](QLineEdit* e) { return QVariant(e->text()); });
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            memo->setPlainText(text_of(value));
            on_user_change(memo, &QPlainTextEdit::textChanged, cursor, field,
                           [](QPlainTextEdit* m) { return QVariant(m->toPlainText()); });
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            check->setChecked(value.toBool());
            on_user_change(check, &QCheckBox::clicked, cursor, field, [](QCheckBox* c) { return QVariant(c->isChecked()); });
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            combo->setCurrentText(text_of(value));
            on_user_change(combo, &QComboBox::currentTextChanged, cursor, field,
                           [](QComboBox* c) { return QVariant(c->currentText()); });
        } else {
            bind_radio_group(control, cursor, field);
        }
    }
}

} // namespace morvel
