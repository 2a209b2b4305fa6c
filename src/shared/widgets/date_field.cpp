#include "shared/widgets/date_field.h"

namespace morvel {

QString missing_date_text() { return QStringLiteral("Datum musí být vyplněno."); }

DateField::DateField(QWidget* parent) : TkvEdit(parent) {
    setEditType(EditType::etDate);
    setMaxLength(10);
    connect(this, &TkvEdit::exited, this, &DateField::after_exit);
}

DateValue DateField::date() const {
    const QDate date = text().trimmed().isEmpty() ? QDate() : typed_date(text(), now().date());
    return date.isValid() ? DateValue::fromDate(date) : DateValue();
}

void DateField::setDate(DateValue date) {
    shown_ = date;
    const QString shown = date.isNull() ? QString() : date_text(date.date());
    if (text() != shown)
        setText(shown);
}

ExitCheck DateField::exitCheck(const QString& text) const {
    if (text.trimmed().isEmpty() && !empty_allowed_)
        return {QString(), missing_date_text(), true};
    return TkvEdit::exitCheck(text);
}

void DateField::after_exit() {
    const DateValue now_shown = date();
    if (now_shown == shown_)
        return;
    shown_ = now_shown;
    emit dateChanged(now_shown);
}

} // namespace morvel
