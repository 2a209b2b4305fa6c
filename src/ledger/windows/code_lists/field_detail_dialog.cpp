#include "ledger/windows/code_lists/field_detail_dialog.h"

#include "shared/widgets/key_filters.h"
#include "shared/widgets/kv_edit.h"
#include "shared/core/text_format.h"

#include <QLineEdit>

namespace morvel::ledger {

DetailField text_field(const QString& name, const QString& label, const QString& column, int max_length,
                       int row, int column_pos) {
    return {name, label, column, DetailField::Value::Text, max_length, row, column_pos};
}

DetailField digits_field(const QString& name, const QString& label, const QString& column, int max_length,
                         int digits, int row, int column_pos, DetailField::Blank blank) {
    return {name,
            label,
            column,
            DetailField::Value::Integer,
            max_length,
            row,
            column_pos,
            blank,
            [digits](QLineEdit* e) { attach_integer_filter(e, minus_never, digits); }};
}

FieldDetailDialog::FieldDetailDialog(const QString& form_name, const QString& caption,
                                     const QList<DetailField>& fields, QWidget* parent)
    : DetailDialog(form_name, caption, parent), fields_(fields) {
    for (const DetailField& f : fields_) {
        TkvEdit* edit = add_edit(f.name, f.label, EditType::etString, f.maxLength, f.row, f.column_pos);
        if (f.filter) f.filter(edit);
        connect(edit, &QLineEdit::textChanged, this, &FieldDetailDialog::edited);
    }
}

QLineEdit* FieldDetailDialog::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

void FieldDetailDialog::set_text(const QString& name, const QString& text) {
    field(name)->setText(text);
}

QString FieldDetailDialog::text(const QString& name) const {
    return field(name)->text();
}

void FieldDetailDialog::read_record(const store::Record& row) {
    for (const DetailField& f : fields_) {
        if (f.column.isEmpty()) continue;
        const QVariant v = row.value(f.column);
        QString shown;
        if (v.isNull() || (f.blank == DetailField::Blank::MinusOne && v.toInt() == -1))
            shown.clear();
        else if (f.value == DetailField::Value::Number)
            shown = v.toString().replace(QLatin1Char('.'), QLatin1Char(','));
        else
            shown = v.toString();
        set_text(f.name, shown);
    }
}

void FieldDetailDialog::clear_fields(const QVariantHash& defaults) {
    for (const DetailField& f : fields_) {
        const QVariant v = f.column.isEmpty() ? QVariant() : defaults.value(f.column);
        const bool blank = !v.isValid() || (f.blank == DetailField::Blank::MinusOne && v.toInt() == -1);
        set_text(f.name, blank ? QString() : v.toString());
    }
}

QVariant FieldDetailDialog::value_of(const DetailField& f) const {
    const QString typed = text(f.name).trimmed();
    if (f.value == DetailField::Value::Text)
        return text(f.name).isEmpty() ? QVariant() : QVariant(text(f.name));
    if (typed.isEmpty()) return f.blank == DetailField::Blank::MinusOne ? QVariant(-1) : QVariant();
    if (f.value == DetailField::Value::Number) return parse_amount(typed);
    return f.blank == DetailField::Blank::MinusOne ? str_to_int_or_minus1(typed) : str_to_int_or_zero(typed);
}

void FieldDetailDialog::showEvent(QShowEvent* event) {
    DetailDialog::showEvent(event);
    if (!fields_.isEmpty()) field(fields_.first().name)->setFocus();
}

QVariantHash FieldDetailDialog::values() const {
    QVariantHash result;
    for (const DetailField& f : fields_)
        if (!f.column.isEmpty()) result.insert(f.column, value_of(f));
    return result;
}

} // namespace morvel::ledger
