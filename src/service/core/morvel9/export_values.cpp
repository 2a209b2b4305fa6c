#include "service/core/morvel9/export_values.h"

#include "platform/date_value.h"
#include "shared/core/decimal_rounding.h"

#include <QDateTime>
#include <QStringList>

namespace morvel::service {

QVariant rounded_half_even(const QVariant& number, int decimals) {
    if (number.isNull()) return {};
    return round_decimal(number.toDouble(), decimals, DecimalRounding::HalfEven);
}

QVariant number_text(const QVariant& number) {
    if (number.isNull()) return {};
    return shortest_decimal_text(number.toDouble()).replace(QLatin1Char('.'), QLatin1Char(','));
}

QVariant positive_date(const QVariant& date) {
    if (date.isNull()) return {};
    const QDate d = date.typeId() == QMetaType::QDateTime ? date.toDateTime().date() : date.toDate();
    if (!d.isValid() || DateValue::fromDate(d).isNull()) return {};
    return d;
}

QVariant positive_timestamp(const QVariant& moment) {
    if (moment.isNull()) return {};
    const QDateTime t = moment.typeId() == QMetaType::QDate ? moment.toDate().startOfDay() : moment.toDateTime();
    if (!t.isValid() || DateValue::fromDateTime(t).isNull()) return {};
    return t;
}

QString allowed_centres_text(const std::array<int, 10>& centres, int from, int to) {
    QStringList parts;
    for (int slot : centres)
        if (slot >= 0) parts << QString::number(slot);
    if (from >= 0 || to >= 0) parts << QStringLiteral("%1-%2").arg(qMax(from, 0)).arg(qMax(to, 0));
    return parts.join(QLatin1Char(','));
}

QVariant account_class_code(const QString& aktivni) {
    const QString key = aktivni.trimmed().toLower();
    if (key == QLatin1String("akt")) return 0;
    if (key == QLatin1String("pas")) return 1;
    if (key == QLatin1String("zus")) return 2;
    return {};
}

double vat_rate_percent(double vat, double base) {
    if (base == 0) return 0;
    return round_decimal(vat * 100.0 / base, 0, DecimalRounding::HalfEven);
}

QString ico_from_dic(const QString& dic) {
    if (!dic.startsWith(QLatin1String("CZ"), Qt::CaseInsensitive) || dic.size() > 10) return {};
    return QString(dic).remove(QLatin1String("CZ"), Qt::CaseInsensitive);
}

QString range_text(int from, int to) {
    return from == to ? QString::number(from) : QStringLiteral("%1-%2").arg(from).arg(to);
}

QString double_dot_range(qint64 from, qint64 to) { return QStringLiteral("%1..%2").arg(from).arg(to); }

int wip_number(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

int wip_account(const QString& synthetic, const QString& analytic) {
    return qBound(0, wip_number(synthetic), 999) * 1000 + qBound(0, wip_number(analytic), 999);
}

namespace {

int account_text_part(const std::optional<QString>& part) {
    if (!part) return 0;
    bool ok = false;
    const int n = part->toInt(&ok);
    return ok ? n : -1;
}

} // namespace

AccountTextParts parse_account_text(const QString& text) {
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const QString accounts = comma < 0 ? text : text.left(comma);
    std::optional<QString> units;
    if (comma >= 0) units = text.mid(comma + 1);
    const qsizetype slash = accounts.indexOf(QLatin1Char('/'));
    std::optional<QString> analytic;
    if (slash >= 0) analytic = accounts.mid(slash + 1);
    const QString synthetic = slash < 0 ? accounts : accounts.left(slash);
    return {account_text_part(synthetic), account_text_part(analytic), account_text_part(units)};
}

} // namespace morvel::service
