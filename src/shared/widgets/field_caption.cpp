#include "shared/widgets/field_caption.h"

#include <QLabel>
#include <QWidget>

namespace morvel {

namespace {

QString plain_caption(QString text) {
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text.trimmed();
}

} // namespace

QString field_caption(const QWidget* field) {
    if (!field) return {};
    if (!field->accessibleName().isEmpty()) return plain_caption(field->accessibleName());
    for (const QLabel* label : field->window()->findChildren<QLabel*>())
        if (label->buddy() == field) return plain_caption(label->text());
    return {};
}

QString message_naming_field(const QWidget* field, const QString& message) {
    return named_message(field_caption(field), message);
}

} // namespace morvel
