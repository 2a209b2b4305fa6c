#include "platform/report/value_format.h"

#include "platform/grouped_number.h"
#include "platform/report/expression.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace morvel::report {

namespace {

QString czech_text(bool negative, const QString& plain, bool grouped) {
    const QString text = grouped_number(negative ? QLatin1Char('-') + plain : plain);
    return grouped ? text : QString(text).remove(QLatin1Char(' '));
}

// A mask's "." marks the decimals ("0.00"); without one a "," does ("0,0"). A blank or "," between
// "#" before the decimals groups thousands ("# ##0.00", "#,##0.00"). The text is always Czech.
QString format_number(double v, const QString& format) {
    int mark = int(format.indexOf(QLatin1Char('.')));
    if (mark < 0) mark = int(format.lastIndexOf(QLatin1Char(',')));
    const int decimals = mark < 0 ? 0 : int(format.size()) - mark - 1;
    const QString integral = mark < 0 ? format : format.left(mark);
    const bool grouped = integral.contains(QStringLiteral("# #")) || integral.contains(QStringLiteral("#,#"));
    QString plain = QString::number(std::fabs(v), 'f', decimals);
    // Each "0" of the whole part is a digit that always prints ("000" gives "007").
    const int whole_digits = int(integral.count(QLatin1Char('0')));
    const int point = int(plain.indexOf(QLatin1Char('.')));
    if (const int missing = whole_digits - (point < 0 ? int(plain.size()) : point); missing > 0)
        plain.prepend(QString(missing, QLatin1Char('0')));
    return czech_text(v < 0, plain, grouped);
}

} // namespace

QString number_text(double v) {
    if (std::fabs(v) < 1e15 && v == std::floor(v)) return QString::number(qint64(v));
    if (!std::isfinite(v) || std::fabs(v) >= 1e15) return QString::number(v, 'g', 15);
    return czech_text(v < 0, QString::number(std::fabs(v), 'g', 15), true);
}

QString format_value(const QVariant& value, const QString& format) {
    if (value.isNull()) return {};
    if (format.isEmpty()) return value_text(value);
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(format);
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().toString(format);
    if (is_number(value)) return format_number(value.toDouble(), format);
    return value_text(value);
}

} // namespace morvel::report
