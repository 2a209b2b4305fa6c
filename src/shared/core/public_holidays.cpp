#include "shared/core/public_holidays.h"

#include <algorithm>

namespace morvel {

QDate easter_sunday(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

QList<QDate> public_holidays(int year) {
    if (year < 2009) return {};
    static constexpr int fixed[][2] = {{1, 1},   {1, 5},   {8, 5},   {5, 7},   {6, 7},  {28, 9},
                                       {28, 10}, {17, 11}, {24, 12}, {25, 12}, {26, 12}};
    QList<QDate> days;
    for (const auto& dm : fixed)
        days << QDate(year, dm[1], dm[0]);
    const QDate easter = easter_sunday(year);
    days << easter.addDays(1);
    if (year >= 2016) days << easter.addDays(-2);
    if (year >= 2010 && year <= 2013) days.removeIf([](const QDate& day) { return day.dayOfWeek() > 5; });
    std::sort(days.begin(), days.end());
    return days;
}

bool is_public_holiday(DateValue date) {
    if (date.isNull()) return false;
    const QDate day = date.date();
    if (day.year() < 2009) return false;
    return public_holidays(day.year()).contains(day);
}

} // namespace morvel
