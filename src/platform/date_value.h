#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace morvel {

// A moment as the suite's data keeps it: days since 30 December 1899, the time of day as the
// fraction. Zero (or less) means "no date"; stored as NULL or ISO text in tables.
class DateValue {
public:
    constexpr DateValue() = default;
    constexpr explicit DateValue(double serial) : serial_(serial) {}

    static DateValue fromDate(const QDate& date);
    static DateValue fromDateTime(const QDateTime& moment);
    static DateValue fromTime(const QTime& time);
    static DateValue fromYmd(int year, int month, int day) { return fromDate(QDate(year, month, day)); }
    // ISO text as the tables hold it: "2026-03-31", "2026-03-31 14:05:00", "14:05:00"; blank gives no date.
    static DateValue fromIso(const QString& text);
    static DateValue today() { return fromDate(QDate::currentDate()); }
    static DateValue now() { return fromDateTime(QDateTime::currentDateTime()); }

    constexpr double serial() const { return serial_; }
    constexpr bool isNull() const { return serial_ <= 0; }
    constexpr int days() const { return static_cast<int>(serial_); }

    QDate date() const;   // invalid QDate when null
    QTime time() const;   // time of day of the fraction
    QDateTime dateTime() const;

    QString toIsoDate() const;      // "2026-03-31", empty when null
    QString toIsoDateTime() const;  // "2026-03-31 14:05:00", empty when null
    QString toIsoTime() const;      // "14:05:00"
    QString toText() const;         // "d.m.yyyy", empty when null

    friend constexpr bool operator==(DateValue a, DateValue b) { return a.serial_ == b.serial_; }
    friend constexpr auto operator<=>(DateValue a, DateValue b) { return a.serial_ <=> b.serial_; }

private:
    double serial_ = 0;
};

} // namespace morvel
