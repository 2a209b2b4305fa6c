#pragma once
#include <QString>
#include <QStringList>
#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One working calendar of Rpd: the working-time fund of every day of a year as "h:mm", 31 days
// a month (days the month lacks hold "0:00").
struct WorkingCalendar {
    qint64 id = 0;  // Pocitadlo
    int year = 0;
    QString name;
    std::array<QStringList, 12> funds;  // 31 texts each

    static WorkingCalendar empty(int year);
};

inline const QString zero_fund = QStringLiteral("0:00");

// "7:30" → 450; throws ActionError for a text that is not "h:mm".
int fund_minutes(const QString& fund);
// 450 → "7:30".
QString minutes_text(int minutes);

// The month's fund: hours are the day funds summed, days those above zero.
struct MonthFund {
    double hours = 0;
    int days = 0;
};
MonthFund month_fund(const QStringList& day_funds);
int total_minutes(const QStringList& day_funds);

// A month's 31 funds as the table keeps them, and back (missing days read as "0:00").
QString join_funds(const QStringList& day_funds);
QStringList split_funds(const QString& text);

// The basic calendar of a year for a daily fund: the fund on Monday to Friday, "0:00" on
// weekends, public holidays and days the month lacks.
WorkingCalendar basic_calendar(int year, const QString& daily_fund);
// Appends "Základní 8:00 hodin" and "Základní 7:30 hodin" of the year (TYP 0); calendars already
// there are not looked at. Both or neither.
void add_basic_calendars(store::Database& payroll, int year);

// Calendars of the year, in the list's order (year, kind, name).
QList<WorkingCalendar> read_calendars(store::Database& payroll);
WorkingCalendar read_calendar(store::Database& payroll, qint64 id);
bool calendar_exists(store::Database& payroll, qint64 id);
// Appends (id 0) or rewrites the calendar; returns its id.
qint64 save_calendar(store::Database& payroll, const WorkingCalendar& calendar);
void delete_calendar(store::Database& payroll, qint64 id);
// Deletes the calendars of the year before last and older; returns how many.
int delete_old_calendars(store::Database& payroll, int processed_year);

// "<Rok>  (<Nazev>)" as the employee card shows its calendar.
QString calendar_caption(const WorkingCalendar& calendar);

} // namespace morvel::payroll
