#include "payroll/core/item_statistics/statistics_cards.h"
#include "payroll/core/item_statistics/statistics_selection.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

StatisticsSelection selection_of(const char* from, const char* to, const char* first = "", const char* last = "",
                                 std::initializer_list<std::pair<int, const char*>> aspects = {}) {
    StatisticsSelectionTexts t;
    t.month_from = QString::fromLatin1(from);
    t.month_to = QString::fromLatin1(to);
    t.employees.from = QString::fromLatin1(first);
    t.employees.to = QString::fromLatin1(last);
    for (const auto& [k, v] : aspects) t.employees.aspects[k - 1] = QString::fromLatin1(v);
    return StatisticsSelection::parse(t);
}

StatisticsCard card_of(const char* from, const char* to) {
    StatisticsCard c;
    c.employed_from = DateValue::fromIso(QString::fromLatin1(from));
    c.employed_to = DateValue::fromIso(QString::fromLatin1(to));
    return c;
}

} // namespace

TEST(ItemStatisticsSelection, BlankEditsSelectTheWholeYearAndTheRestrictionNamesWhatIsTyped) {
    const StatisticsSelection all = selection_of("", "");
    EXPECT_EQ(all.first_month, 1);
    EXPECT_EQ(all.last_month, 12);
    EXPECT_EQ(all.filter.employee_from, 1);
    EXPECT_EQ(all.filter.employee_to, 999999);
    EXPECT_EQ(all.restriction_line(), QStringLiteral("BEZ  OMEZENÍ"));
    EXPECT_EQ(selection_of("", "", "1", "999999").restriction_line(), QStringLiteral("BEZ  OMEZENÍ"));
    EXPECT_EQ(selection_of("", "", "1", "999998").restriction_line(),
              QStringLiteral("OMEZENÍ: pracovníci  1  -  999998"));
    // An aspect value 0 is a condition, not a blank; the pieces follow the aspects' order.
    const StatisticsSelection aspects = selection_of("", "", "", "", {{7, "0"}, {3, "2"}});
    EXPECT_EQ(aspects.restriction_line(), QStringLiteral("OMEZENÍ:    V3: 2   V7: 0"));
    QVariantList params;
    EXPECT_EQ(aspects.filter.condition(QStringLiteral("Cislo_pracovnika"), params),
              QStringLiteral(" AND Cislo_pracovnika BETWEEN ? AND ? AND Volit_3 = ? AND Volit_7 = ?"));
    EXPECT_EQ(params, (QVariantList{1, 999999, 2, 0}));

    EXPECT_EQ(selection_of("3", "3").numbered_title(QStringLiteral("ČISTÁ  MZDA   - "), 2026),
              QStringLiteral("ČISTÁ  MZDA   - 3 / 2026"));
    EXPECT_EQ(selection_of("01", "6").numbered_title(QStringLiteral("X "), 2026), QStringLiteral("X 1 - 6 / 2026"));
    EXPECT_EQ(selection_of("1", "6").named_period(QStringLiteral("  až  "), 2026), QStringLiteral("leden  až  červen 2026"));
    EXPECT_EQ(selection_of("2", "2").named_period(QStringLiteral(" - "), 2026), QStringLiteral("únor 2026"));
}

TEST(ItemStatisticsSelection, RefusesWhatIsNoWholeNumberAndImpossibleMonths) {
    struct Case {
        const char *from, *to, *first, *aspect3, *edit;
    };
    const Case cases[] = {
        {"13", "", "", "", "Edit1"},  {"", "0", "", "", "Edit2"},        {"6", "5", "", "", "Edit1"},
        {"1a", "", "", "", "Edit1"},  {"", "", "5) or (1=1", "", "Edit3"}, {"", "", "", "2 or 1", "Edit13"},
        {"", "", "-4", "", "Edit3"},
    };
    for (const Case& c : cases) {
        try {
            selection_of(c.from, c.to, c.first, "", {{3, c.aspect3}});
            ADD_FAILURE() << c.edit << " taken";
        } catch (const StatisticsSelectionFault& fault) {
            EXPECT_EQ(fault.edit, QLatin1String(c.edit));
            EXPECT_FALSE(fault.text.isEmpty());
        }
    }
}

TEST(ItemStatisticsSelection, ReadsTheChosenMonthsSkippingMissingOnesInCzechOrder) {
    test::TempFolder temp;
    store::Database payroll(temp.mkdir(QStringLiteral("Mzdy")));
    for (int m : {1, 3}) payroll.createTable(month_table_layout(QStringLiteral("Listin"), m));
    auto row = [&](int month, int employee, const char* surname, int module, double value, int aspect1) {
        payroll.insert(pay_list_table(month),
                       {{"Mesic", month}, {"Cislo_pracovnika", employee}, {"Prijmeni", QString::fromUtf8(surname)},
                        {"Jmeno", "A"}, {"Modul", module}, {"Sloupec", 1}, {"Hodnota", value}, {"Volit_1", aspect1}});
    };
    row(1, 2, "Čermák", 2, 100, 1);
    row(1, 1, "Dvořák", 2, 200, 1);
    row(1, 3, "Chalupa", 2, 300, 2);
    row(3, 1, "Dvořák", 2, 400, 1);
    row(3, 1, "Dvořák", 9, 50, 1);

    StatisticsSelection s = selection_of("1", "3");
    EXPECT_EQ(missing_pay_lists(payroll, s), QStringList{QStringLiteral("Nebyl nalezen soubor \"LISTIN02.DB\".")});
    EXPECT_EQ(missing_pay_lists_question(missing_pay_lists(payroll, s)),
              QStringLiteral("Nebyl nalezen soubor \"LISTIN02.DB\".\n\nPokračovat?"));
    auto numbers = [](const std::vector<PayListRow>& rows) {
        QList<int> n;
        for (const PayListRow& r : rows) n << r.employee * 10 + r.month;
        return n;
    };
    EXPECT_EQ(numbers(read_selected_rows(payroll, s, QStringLiteral(" AND Modul = ?"), {2})), (QList<int>{11, 13, 21, 31}));
    s.filter.alphabetical = true;
    // Č before D, and "Ch" after "H" in Czech order, so Chalupa goes last.
    EXPECT_EQ(numbers(read_selected_rows(payroll, s, QStringLiteral(" AND Modul = ?"), {2})), (QList<int>{21, 11, 13, 31}));
    const StatisticsSelection aspect = selection_of("3", "3", "", "", {{1, "1"}});
    EXPECT_EQ(numbers(read_selected_rows(payroll, aspect, {})), (QList<int>{13, 13}));
}

TEST(ItemStatisticsCards, EmploymentAtTheEndOfThePeriodAndDaysInAMonth) {
    EXPECT_TRUE(employment_lasts_at_end(card_of("2020-01-01", "2026-06-30"), 2026, 6));
    EXPECT_FALSE(employment_lasts_at_end(card_of("2020-01-01", "2026-06-29"), 2026, 6));
    EXPECT_TRUE(employment_lasts_at_end(card_of("2026-06-30", ""), 2026, 6));  // the start's day is not compared
    EXPECT_FALSE(employment_lasts_at_end(card_of("2026-07-01", ""), 2026, 6));
    EXPECT_FALSE(employment_lasts_at_end(card_of("2027-01-01", ""), 2026, 12));
    EXPECT_TRUE(employment_lasts_at_end(card_of("", ""), 2026, 1));
    EXPECT_FALSE(employment_lasts_at_end(card_of("", "2025-12-31"), 2026, 1));
    EXPECT_TRUE(employment_lasts_at_end(card_of("", "2026-08-01"), 2026, 6));

    EXPECT_EQ(employment_days_in_month(card_of("2026-03-15", ""), 3, 2026, false), 17);
    EXPECT_EQ(employment_days_in_month(card_of("2026-03-15", ""), 3, 2026, true), 12);
    EXPECT_EQ(employment_days_in_month(card_of("2026-03-15", ""), 2, 2026, false), 0);
    EXPECT_EQ(employment_days_in_month(card_of("", "2026-02-10"), 2, 2026, false), 10);
    EXPECT_EQ(employment_days_in_month(card_of("", ""), 2, 2024, false), 29);
}
