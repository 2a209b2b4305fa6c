#include "payroll/core/control/month_closings.h"

#include <gtest/gtest.h>

using namespace morvel::payroll;

namespace {
std::array<QString, 12> marks(std::initializer_list<int> closed) {
    std::array<QString, 12> m;
    for (int month : closed) m[month - 1] = QStringLiteral("15.%1.2024").arg(month);
    return m;
}
} // namespace

TEST(MonthClosings, FirstOpenMonthFollowsTheHighestPostedMonth) {
    EXPECT_EQ(first_open_month(marks({})), 1);
    EXPECT_EQ(first_open_month(marks({1, 2, 3})), 4);
    EXPECT_EQ(first_open_month(marks({1, 3})), 4);  // February counts as closed
    EXPECT_EQ(first_open_month(marks({5})), 6);
    EXPECT_EQ(first_open_month(marks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})), 13);
    std::array<QString, 12> blank;
    blank[6] = QStringLiteral("   ");
    EXPECT_EQ(first_open_month(blank), 1);
    EXPECT_EQ(proposed_month(13), 12);
    EXPECT_EQ(last_closed_month(1), 1);
    EXPECT_EQ(last_closed_month(4), 3);
}

TEST(MonthClosings, APostingThatMovesTheMonthSaysSo) {
    EXPECT_EQ(month_closed_by_posting_text(1, 2, 2026),
              QStringLiteral("Zaúčtováním mezd se uzavřel měsíc 1/2026. Dále se zpracovává měsíc 2/2026."));
    EXPECT_EQ(month_closed_by_posting_text(2, 5, 2026),
              QStringLiteral("Zaúčtováním mezd se uzavřely měsíce 2 až 4/2026. Dále se zpracovává měsíc 5/2026."));
    EXPECT_EQ(month_closed_by_posting_text(12, 13, 2026),
              QStringLiteral("Zaúčtováním mezd se uzavřel měsíc 12/2026. Všechny měsíce roku 2026 jsou uzavřené."));
    EXPECT_EQ(month_closed_by_posting_text(3, 3, 2026), QString()) << "a posting of an earlier month moves nothing";
}

TEST(MonthClosings, GuardsWarnRefuseOrAllow) {
    struct Case {
        MonthWork work;
        int month, first_open;
        bool permission;
        bool allowed;
        const char* message;
    };
    const Case cases[] = {
        {MonthWork::GrossWages, 1, 1, false, true, ""},
        {MonthWork::GrossWages, 2, 1, false, true, "Nedodrželi jste posloupnost měsíců!"},
        {MonthWork::GrossWages, 3, 4, false, true, "Vstupujete do uzavřeného měsíce!"},
        {MonthWork::NetPay, 3, 4, false, true, "Budete zpracovávat uzavřený měsíc!"},
        {MonthWork::GrossWages, 1, 4, false, false,
         "Měsíc leden 2024 je již uzavřen - nelze do něho vstoupit bez povolení!"},
        {MonthWork::NetPay, 1, 4, false, false, "Měsíc leden 2024 je již uzavřen - výplaty nelze zpracovat bez povolení!"},
        {MonthWork::GrossWages, 1, 4, true, true,
         "Vstupujete do uzavřeného měsíce a jste zodpovědní za korektnost prováděných akcí!"},
        {MonthWork::NetPay, 12, 13, false, true, "Budete zpracovávat uzavřený měsíc!"},
    };
    for (const Case& c : cases) {
        int asked = 0;
        const MonthVerdict v = month_guard(c.work, c.month, c.first_open, 2024, [&] {
            ++asked;
            return c.permission;
        });
        EXPECT_EQ(v.allowed, c.allowed) << c.month << "/" << c.first_open;
        EXPECT_EQ(v.message, QString::fromUtf8(c.message)) << c.month << "/" << c.first_open;
        EXPECT_EQ(asked, c.first_open - c.month >= 2 ? 1 : 0) << "the permission is read only for older months";
    }
}
