#include "payroll/core/calendar/working_calendar.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/public_holidays.h"
#include "support/temp_folder.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

struct CalendarFolder {
    test::TempFolder temp;
    store::Database db{temp.path()};
    CalendarFolder() { create_missing_payroll_tables(db); }
};

} // namespace

TEST(WorkingCalendar, BasicCalendarsOf2024To2027FollowWeekdaysAndHolidays) {
    for (int year = 2024; year <= 2027; ++year) {
        const WorkingCalendar c = basic_calendar(year, QStringLiteral("8:00"));
        const QList<QDate> holidays = public_holidays(year);
        ASSERT_GE(holidays.size(), 13) << year;  // fixed days, Good Friday and Easter Monday
        for (int month = 1; month <= 12; ++month) {
            int working_days = 0;
            for (int day = 1; day <= QDate(year, month, 1).daysInMonth(); ++day) {
                const QDate date(year, month, day);
                if (date.dayOfWeek() <= 5 && !holidays.contains(date)) ++working_days;
            }
            const MonthFund fund = month_fund(c.funds[month - 1]);
            EXPECT_EQ(fund.days, working_days) << year << "/" << month;
            EXPECT_DOUBLE_EQ(fund.hours, working_days * 8.0) << year << "/" << month;
        }
        // Easter Monday is a day off in every year, also after 2026.
        const QDate easter_monday = easter_sunday(year).addDays(1);
        EXPECT_EQ(c.funds[easter_monday.month() - 1][easter_monday.day() - 1], zero_fund) << year;
    }
}

TEST(WorkingCalendar, KnownDaysOf2025And2027) {
    const WorkingCalendar c = basic_calendar(2025, QStringLiteral("8:00"));
    EXPECT_EQ(c.name, QStringLiteral("Základní 8:00 hodin"));
    EXPECT_EQ(c.funds[0][0], zero_fund);             // 1 January, Wednesday, holiday
    EXPECT_EQ(c.funds[0][1], QStringLiteral("8:00"));  // 2 January
    EXPECT_EQ(c.funds[0][3], zero_fund);             // Saturday
    EXPECT_EQ(join_funds(c.funds[1]).right(14), QStringLiteral("0:00;0:00;0:00"));  // 29-31 February
    EXPECT_EQ(month_fund(c.funds[0]).days, 22);

    const WorkingCalendar later = basic_calendar(2027, QStringLiteral("7:30"));
    EXPECT_EQ(later.funds[2][25], zero_fund);  // Good Friday, 26 March 2027
    EXPECT_EQ(later.funds[2][28], zero_fund);  // Easter Monday, 29 March 2027
    EXPECT_EQ(later.funds[9][27], zero_fund);  // 28 October, Thursday
    EXPECT_EQ(later.funds[9][26], QStringLiteral("7:30"));
    EXPECT_DOUBLE_EQ(month_fund(later.funds[9]).hours, 20 * 7.5);
}

TEST(WorkingCalendar, GenerationAppendsBothAndOldOnesCanBeDeleted) {
    CalendarFolder f;
    add_basic_calendars(f.db, 2023);
    add_basic_calendars(f.db, 2025);
    add_basic_calendars(f.db, 2025);  // twice gives duplicates, as documented
    QList<WorkingCalendar> all = read_calendars(f.db);
    ASSERT_EQ(all.size(), 6);
    EXPECT_EQ(all[0].year, 2023);
    EXPECT_EQ(all[0].name, QStringLiteral("Základní 7:30 hodin"));
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Rpd WHERE TYP = 0").toInt(), 6);
    EXPECT_EQ(read_calendar(f.db, all[2].id).funds, all[2].funds);

    add_basic_calendars(f.db, 2024);
    EXPECT_EQ(delete_old_calendars(f.db, 2025), 2);
    for (const WorkingCalendar& c : read_calendars(f.db)) EXPECT_GE(c.year, 2024);
}

TEST(WorkingCalendar, FundsParseAndRefuseBadText) {
    EXPECT_EQ(fund_minutes(QStringLiteral("7:30")), 450);
    EXPECT_EQ(minutes_text(450), QStringLiteral("7:30"));
    EXPECT_EQ(minutes_text(605), QStringLiteral("10:05"));
    for (const char* bad : {"7", "7:60", "a:10", ""}) EXPECT_THROW(fund_minutes(QString::fromLatin1(bad)), ActionError) << bad;
    EXPECT_EQ(split_funds(QStringLiteral("8:00;4:00")).size(), 31);
    const WorkingCalendar blank = WorkingCalendar::empty(2026);
    int minutes = 0;
    for (const QStringList& m : blank.funds) minutes += total_minutes(m);
    EXPECT_EQ(minutes, 0);
}
