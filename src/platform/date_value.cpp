#include "platform/date_value.h"

#include <cmath>

namespace morvel {
namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kSecondsPerDay = 86400.0;
} // namespace

DateValue DateValue::fromDate(const QDate& date) {
    if (!date.isValid()) return DateValue();
    return DateValue(static_cast<double>(kEpoch.daysTo(date)));
}

DateValue DateValue::fromDateTime(const QDateTime& moment) {
    if (!moment.isValid()) return DateValue();
    const double day = static_cast<double>(kEpoch.daysTo(moment.date()));
    return DateValue(day + moment.time().msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay);
}

DateValue DateValue::fromTime(const QTime& time) {
    if (!time.isValid()) return DateValue();
    return DateValue(time.msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay);
}

DateValue DateValue::fromIso(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return DateValue();
    if (t.size() <= 12 && t.contains(QLatin1Char(':')) && !t.contains(QLatin1Char('-')))
        return fromTime(QTime::fromString(t, Qt::ISODate));
    if (t.size() == 10) return fromDate(QDate::fromString(t, Qt::ISODate));
    QString iso = t;
    iso.replace(QLatin1Char(' '), QLatin1Char('T'));
    return fromDateTime(QDateTime::fromString(iso, Qt::ISODate));
}

QDate DateValue::date() const {
    if (isNull()) return QDate();
    return kEpoch.addDays(static_cast<qint64>(std::floor(serial_)));
}

QTime DateValue::time() const {
    const double fraction = serial_ - std::floor(serial_);
    const int ms = static_cast<int>(std::llround(fraction * kSecondsPerDay * 1000.0));
    return QTime(0, 0).addMSecs(std::min(ms, 86399999));
}

QDateTime DateValue::dateTime() const {
    if (isNull()) return QDateTime();
    return QDateTime(date(), time());
}

QString DateValue::toIsoDate() const { return isNull() ? QString() : date().toString(Qt::ISODate); }

QString DateValue::toIsoDateTime() const {
    return isNull() ? QString() : date().toString(Qt::ISODate) + QLatin1Char(' ') + time().toString(QStringLiteral("HH:mm:ss"));
}

QString DateValue::toIsoTime() const { return time().toString(QStringLiteral("HH:mm:ss")); }

QString DateValue::toText() const { return isNull() ? QString() : date().toString(QStringLiteral("d.M.yyyy")); }

} // namespace morvel
