#include "service/core/salary_survey/isp_card_values.h"

namespace morvel::service {

namespace {

QString without_trailing_blanks(QString text) {
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text;
}

} // namespace

QString isp_card_value(const QString& field, int k) {
    qsizetype start = -1;
    for (int star = 0; star < k; ++star) {
        start = field.indexOf(QLatin1Char('*'), start + 1);
        if (start < 0) return {};
    }
    const qsizetype end = field.indexOf(QLatin1Char('*'), start + 1);
    if (end < 0) return {};
    return without_trailing_blanks(field.mid(start + 1, end - start - 1));
}

QStringList isp_card_values_shown(const QString& field) {
    const QString trimmed = without_trailing_blanks(field);
    QStringList values;
    const bool whole = trimmed.count(QLatin1Char('*')) == kIspCardValueCount + 1;
    for (int k = 1; k <= kIspCardValueCount; ++k) values << (whole ? isp_card_value(trimmed, k) : QString());
    return values;
}

QString isp_card_field(const QStringList& values) {
    QString field = QStringLiteral("*");
    for (int k = 0; k < kIspCardValueCount; ++k) field += (k < values.size() ? values[k] : QString()) + QLatin1Char('*');
    return field;
}

} // namespace morvel::service
