#include "invoicing/core/interest/late_interest.h"

#include <gtest/gtest.h>

using namespace morvel::invoicing;

TEST(LateInterest, DaysOfDelayCountCalendarDaysAfterTheDueDate) {
    struct Case {
        QDate due, paid;
        int days;
    };
    const Case cases[] = {
        {{2026, 3, 10}, {2026, 3, 10}, 0},  // paid on the due date
        {{2026, 3, 10}, {2026, 3, 2}, 0},   // paid early
        {{2026, 3, 10}, {2026, 3, 11}, 1},
        {{2028, 1, 31}, {2028, 3, 1}, 30},  // leap year
        {{2026, 1, 31}, {2026, 3, 1}, 29},
        {{2025, 12, 20}, {2026, 1, 10}, 21},
    };
    for (const Case& c : cases)
        EXPECT_EQ(days_of_delay(c.due, c.paid), c.days) << c.due.toString().toStdString() << " -> "
                                                        << c.paid.toString().toStdString();
}

TEST(LateInterest, DailyInterestAndItsTotal) {
    struct Case {
        double percent, paid;
        int days;
        double per_day, total;
    };
    const Case cases[] = {
        {0.05, 10000.00, 12, 5.00, 60.00},
        {0.05, 333.33, 3, 0.17, 0.51},  // 16.6665 rounds up to 17
        {0.05, 4410.00, 10, 2.20, 22.00},  // 220.5 is a tie: to the even 220
        {0.05, 4430.00, 10, 2.22, 22.20},  // 221.5 goes up to 222
        {0.1, 1234.56, 7, 1.23, 8.61},
        {0, 5000, 40, 0, 0},
    };
    for (const Case& c : cases) {
        const double per_day = daily_interest(c.percent, c.paid);
        EXPECT_DOUBLE_EQ(per_day, c.per_day) << c.percent << " % of " << c.paid;
        EXPECT_DOUBLE_EQ(interest_for_days(c.days, per_day), c.total) << c.days << " days at " << per_day;
    }
}

TEST(LateInterest, InvoiceTotalByTheRoundingChoice) {
    struct Case {
        double sum;
        std::uint8_t rounding;
        double total;
    };
    const Case cases[] = {
        {170.40, 2, 170.00},  // interest 120.40 with postage 50
        {170.50, 2, 170.00},  // a tie goes to the even crown
        {171.50, 2, 172.00},
        {170.46, 1, 170.50},
        {170.45, 1, 170.40},  // a tie goes to the even ten hallers
        {170.43, 3, 170.43},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(rounded_interest_total(c.sum, c.rounding), c.total) << c.sum << " by " << int(c.rounding);
}

TEST(LateInterest, MarkedPaymentTextsKeepTheirRoomAndAreRecognised) {
    struct Case {
        QString text, marked;
    };
    const Case cases[] = {
        {"Úhrada FA 12", "Úhrada FA 12               @U@"},
        {"Platba za fakturu 2026015 ZDOK", "Platba za fakturu 2026015 Z@U@"},  // 30 characters lose 3
        {"", "                           @U@"},
    };
    for (const Case& c : cases) {
        const QString marked = interest_marked_text(c.text);
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(marked.size(), 30);
        EXPECT_TRUE(interest_marked(marked));
        EXPECT_FALSE(interest_marked(c.text));
    }
    EXPECT_TRUE(interest_marked("platba @u@ ruční"));
}
