#include "platform/store/database.h"
#include "shared/core/payroll_helpers.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;

TEST(PayrollHelpers, GroupNamesAndDisabilityClasses) {
    EXPECT_EQ(wage_item_name(1), "hrubé mzdy");
    EXPECT_EQ(wage_item_name(14), "k výplatě");
    EXPECT_EQ(wage_item_name(0), "neznámý modul");
    EXPECT_EQ(wage_item_name(15), "neznámý modul");
    const std::pair<int, int> classes[] = {{1765, 4}, {1345, 3}, {420, 2}, {210, 1}, {0, 0}, {630, -1}};
    for (const auto& [amount, expected] : classes) EXPECT_EQ(disability_class_of_amount(amount), expected) << amount;
}

TEST(PayrollHelpers, EmployeeShareIsReadFromTheTwoColumnsOfAContributionLine) {
    const QString lead = QString(24, ' ');
    const QString first = QStringLiteral("      1 234,50 ");  // 15 characters from position 25
    const QString gap = QString(67 - 24 - 15, ' ');
    EXPECT_DOUBLE_EQ(employee_share_from_line(lead + first + gap + QStringLiteral("         100,00")), 0);
    const QString marked = QStringLiteral("Pojistné (od pracovníka)").leftJustified(24, ' ');
    EXPECT_DOUBLE_EQ(employee_share_from_line(marked + first + gap + QStringLiteral("         100,00")), 1334.5);
    EXPECT_DOUBLE_EQ(employee_share_from_line(marked + first + gap + QStringLiteral("    ---        ")), 1234.5);
}

TEST(PayrollHelpers, LookUpsAndMarksWorkOnThePayrollTables) {
    test::TempFolder temp;
    store::Database db(temp.path());
    db.createTable(store::TableBuilder("os_karty").autoInc("Pocitadlo").integer("Cislo").text("rc", 20).logical("ZNACKA"));
    db.createTable(store::TableBuilder("zdr_poj").integer("Cislo").text("Nazev", 30).text("Kod_zp", 3));
    db.exec("INSERT INTO os_karty (Cislo, rc, ZNACKA) VALUES (1, '800101/1234', 0), (2, '850202/2345', 1)");
    db.exec("INSERT INTO zdr_poj (Cislo, Nazev, Kod_zp) VALUES (1, 'Všeobecná zdravotní pojišťovna', '111')");
    EXPECT_EQ(employee_birth_number(db, 2), "850202/2345");
    EXPECT_EQ(employee_birth_number(db, 3), "");
    HealthInsurer insurer;
    EXPECT_TRUE(employee_health_insurer(db, 1, insurer));
    EXPECT_EQ(insurer.code, "111");
    EXPECT_EQ(insurer.name, "Všeobecná zdravotní pojišťovna");
    EXPECT_FALSE(employee_health_insurer(db, 7, insurer));
    EXPECT_TRUE(insurer.code.isEmpty());
    set_all_marks(db, true);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM os_karty WHERE ZNACKA").toInt(), 2);
    set_all_marks(db, false);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM os_karty WHERE ZNACKA").toInt(), 0);
}
