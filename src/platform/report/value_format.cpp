#include "platform/report/value_format.h"

#include "platform/report/expression.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace morvel::report {

namespace {

QString group_thousands(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(' ');
        out += digits[i];
    }
    return out;
}

QString format_number(double v, const QString& format) {
    int mark = format.lastIndexOf(QLatin1Char('.'));
    if (mark < 0) mark = format.lastIndexOf(QLatin1Char(','));
    const int decimals = mark < 0 ? 0 : int(format.size()) - mark - 1;
    QString text = QString::number(std::fabs(v), 'f', decimals);
    QString whole = decimals > 0 ? text.left(text.size() - decimals - 1) : text;
    const QString fraction = decimals > 0 ? text.right(decimals) : QString();
    if (format.contains(QStringLiteral("# #"))) whole = group_thousands(whole);
    const bool negative = v < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString out = (negative ? QStringLiteral("-") : QString()) + whole;
    if (decimals > 0) out += format[mark] + fraction;
    return out;
}

} // namespace

QString format_value(const QVariant& value, const QString& format) {
    if (value.isNull()) return {};
    if (format.isEmpty()) return value_text(value);
    if (value.typeId() == QMetaType::QDate) return value.toDate().toString(format);
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().toString(format);
    if (is_number(value)) return format_number(value.toDouble(), format);
    return value_text(value);
}

} // namespace morvel::report
