#include "payroll/core/calendar/working_calendar.h"

#include "payroll/core/tables/table_rows.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/public_holidays.h"

#include <QDate>

namespace morvel::payroll {

namespace {

constexpr int days_per_month = 31;

WorkingCalendar calendar_of(const store::Query& q) {
    WorkingCalendar c;
    c.id = q.value(QStringLiteral("Pocitadlo")).toLongLong();
    c.year = q.value(QStringLiteral("Rok")).toInt();
    c.name = q.value(QStringLiteral("Nazev")).toString();
    for (int m = 0; m < 12; ++m) c.funds[m] = split_funds(q.value(QStringLiteral("Fond%1").arg(m + 1)).toString());
    return c;
}

QVariantHash calendar_values(const WorkingCalendar& calendar) {
    QVariantHash values{{QStringLiteral("Rok"), calendar.year}, {QStringLiteral("Nazev"), calendar.name}};
    for (int m = 0; m < 12; ++m) values.insert(QStringLiteral("Fond%1").arg(m + 1), join_funds(calendar.funds[m]));
    return values;
}

} // namespace

WorkingCalendar WorkingCalendar::empty(int year) {
    WorkingCalendar c;
    c.year = year;
    for (QStringList& month : c.funds) month = QStringList(days_per_month, zero_fund);
    return c;
}

int fund_minutes(const QString& fund) {
    const QStringList parts = fund.trimmed().split(QLatin1Char(':'));
    bool hours_ok = false;
    bool minutes_ok = false;
    const int hours = parts.value(0).toInt(&hours_ok);
    const int minutes = parts.value(1).toInt(&minutes_ok);
    if (parts.size() != 2 || !hours_ok || !minutes_ok || hours < 0 || minutes < 0 || minutes > 59)
        throw ActionError(QStringLiteral("'%1' není platný denní fond pracovní doby (h:mm).").arg(fund));
    return hours * 60 + minutes;
}

QString minutes_text(int minutes) {
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

int total_minutes(const QStringList& day_funds) {
    int sum = 0;
    for (const QString& fund : day_funds) sum += fund_minutes(fund);
    return sum;
}

MonthFund month_fund(const QStringList& day_funds) {
    MonthFund fund;
    for (const QString& day : day_funds)
        if (fund_minutes(day) > 0) ++fund.days;
    fund.hours = total_minutes(day_funds) / 60.0;
    return fund;
}

QString join_funds(const QStringList& day_funds) { return day_funds.join(QLatin1Char(';')); }

QStringList split_funds(const QString& text) {
    QStringList days = text.isEmpty() ? QStringList() : text.split(QLatin1Char(';'));
    while (days.size() < days_per_month) days << zero_fund;
    return days.mid(0, days_per_month);
}

WorkingCalendar basic_calendar(int year, const QString& daily_fund) {
    WorkingCalendar c = WorkingCalendar::empty(year);
    c.name = QStringLiteral("Základní %1 hodin").arg(daily_fund);
    const QList<QDate> holidays = public_holidays(year);
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= days_per_month; ++day) {
            const QDate date(year, month, day);
            if (date.isValid() && date.dayOfWeek() <= 5 && !holidays.contains(date)) c.funds[month - 1][day - 1] = daily_fund;
        }
    return c;
}

void add_basic_calendars(store::Database& payroll, int year) {
    payroll.transaction([&] {
        for (const QString& fund : {QStringLiteral("8:00"), QStringLiteral("7:30")}) {
            QVariantHash values = calendar_values(basic_calendar(year, fund));
            values.insert(QStringLiteral("TYP"), 0);
            payroll.insert(QStringLiteral("Rpd"), values);
        }
    });
}

QList<WorkingCalendar> read_calendars(store::Database& payroll) {
    QList<WorkingCalendar> list;
    store::Query q = payroll.query(QStringLiteral("SELECT * FROM Rpd ORDER BY Rok, TYP, Nazev, Pocitadlo"));
    while (q.next()) list << calendar_of(q);
    return list;
}

WorkingCalendar read_calendar(store::Database& payroll, qint64 id) {
    store::Query q = payroll.query(QStringLiteral("SELECT * FROM Rpd WHERE Pocitadlo = ?"), {id});
    if (!q.next()) throw ActionError(QStringLiteral("Pracovní kalendář už neexistuje."));
    return calendar_of(q);
}

bool calendar_exists(store::Database& payroll, qint64 id) {
    return id > 0 && payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM Rpd WHERE Pocitadlo = ?"), {id}).toInt() > 0;
}

qint64 save_calendar(store::Database& payroll, const WorkingCalendar& calendar) {
    const QVariantHash values = calendar_values(calendar);
    if (calendar.id == 0) return payroll.insert(QStringLiteral("Rpd"), values);
    update_row(payroll, QStringLiteral("Rpd"), calendar.id, values);
    return calendar.id;
}

void delete_calendar(store::Database& payroll, qint64 id) {
    payroll.exec(QStringLiteral("DELETE FROM Rpd WHERE Pocitadlo = ?"), {id});
}

int delete_old_calendars(store::Database& payroll, int processed_year) {
    return payroll.exec(QStringLiteral("DELETE FROM Rpd WHERE Rok < ?"), {processed_year - 1});
}

QString calendar_caption(const WorkingCalendar& calendar) {
    return QStringLiteral("%1  (%2)").arg(calendar.year).arg(calendar.name);
}

} // namespace morvel::payroll
