#include "payroll/core/item_statistics/headcount_report.h"
#include "payroll/core/tables/payroll_tables.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "printed_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;
using morvel::test::printed_has;

namespace {

struct HeadcountFixture {
    HeadcountFixture() {
        payroll.createTable(payroll_table(QStringLiteral("Os_karty")).layout());
        for (int m = 1; m <= 12; ++m) payroll.createTable(month_table_layout(QStringLiteral("Listin"), m));
    }
    void card(int number, const char* surname, const char* from, const char* to, double weekly_hours = 40, int aspect2 = 0) {
        payroll.insert(QStringLiteral("Os_karty"),
                       {{"Cislo", number}, {"Prijmeni", QString::fromUtf8(surname)}, {"Jmeno", "Jan"},
                        {"pomer_od", from[0] ? QVariant(QString::fromLatin1(from)) : QVariant()},
                        {"pomer_do", to[0] ? QVariant(QString::fromLatin1(to)) : QVariant()}, {"tpd", weekly_hours},
                        {"Volit_2", aspect2}});
    }
    // A month's worked days (row 51), hours (row 53) and, when `credit`, the taxpayer's credit (row 66).
    void month(int m, int employee, double days, double hours, bool credit) {
        auto row = [&](int module, double value) {
            payroll.insert(QStringLiteral("Listin%1").arg(m, 2, 10, QLatin1Char('0')),
                           {{"Mesic", m}, {"Cislo_pracovnika", employee}, {"Modul", module}, {"Sloupec", 1}, {"Hodnota", value}});
        };
        row(51, days);
        row(53, hours);
        if (credit) row(66, 2570);
    }
    std::vector<HeadcountRow> rows(int first, int last, int teachers = 0) {
        StatisticsSelectionTexts t;
        t.month_from = QString::number(first);
        t.month_to = QString::number(last);
        return headcount_rows(payroll, StatisticsSelection::parse(t), teachers, 2026);
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
};

} // namespace

TEST(HeadcountReport, TheTeacherAspectIsAskedForAndHeldToTen) {
    EXPECT_EQ(teacher_aspect(QStringLiteral("0")), 0);
    EXPECT_EQ(teacher_aspect(QStringLiteral("10")), 10);
    try {
        teacher_aspect(QString());
        ADD_FAILURE();
    } catch (const StatisticsSelectionFault& f) {
        EXPECT_EQ(f.text, QStringLiteral("Nezadali jste volitelné hledisko, kde je kódování\npro \"učitele\" a \"učitele "
                                         "praktického výcviku\".\n\nJste-li neškolské zařízení, zadejte nulu."));
    }
    for (const char* wrong : {"11", "1a"}) {
        try {
            teacher_aspect(QLatin1String(wrong));
            ADD_FAILURE() << wrong;
        } catch (const StatisticsSelectionFault& f) {
            EXPECT_EQ(f.text, QStringLiteral("Údaj o volitelném hledisku musí být v intervalu 0 až 10."));
            EXPECT_EQ(f.edit, QStringLiteral("Edit32"));
        }
    }
}

TEST(HeadcountReport, CountsOfEmployeesEnteringAndLeavingInTheYear) {
    HeadcountFixture f;
    f.card(1, "Celý", "2020-01-01", "");          // the whole year, claiming the credit
    f.card(2, "Bez", "2020-01-01", "");           // without the credit
    f.card(3, "Učitel", "2020-01-01", "", 21, 1);  // a teacher by aspect 2
    f.card(4, "Nástup", "2026-03-15", "");        // enters in March
    f.card(5, "Odchod", "2020-01-01", "2026-06-29");  // leaves a day before June's end
    f.card(6, "Nikdo", "2027-01-01", "");           // not employed this year at all
    f.month(1, 1, 20, 160, true);
    f.month(1, 2, 20, 160, false);
    f.month(1, 3, 22, 84, false);
    f.month(6, 5, 20, 160, true);
    for (int m = 3; m <= 12; ++m) f.month(m, 4, m == 3 ? 12 : 20, m == 3 ? 96 : 160, true);

    const std::vector<HeadcountRow> january = f.rows(1, 1, 2);
    ASSERT_EQ(january.size(), 6u);
    EXPECT_EQ(january[0].physical, 1);
    EXPECT_DOUBLE_EQ(january[0].registered, 1);    // credit and days: the calendar days of the month
    EXPECT_DOUBLE_EQ(january[0].recalculated, 1);  // credit, the whole month and hours
    EXPECT_DOUBLE_EQ(january[1].registered, 0.91);  // 20 of January's 22 working days
    EXPECT_DOUBLE_EQ(january[1].recalculated, 0.91);  // 160 h of 22 x 8
    EXPECT_DOUBLE_EQ(january[1].from_hours, 0.91);
    EXPECT_EQ(january[2].teacher, 1);
    EXPECT_DOUBLE_EQ(january[2].recalculated, 1.73);  // 1.90476 x 84 x 5 / (22 x 21)
    EXPECT_EQ(january[3].physical, 0);  // not employed yet
    EXPECT_FALSE(january[5].has_figures());

    const std::vector<HeadcountRow> june = f.rows(6, 6);
    EXPECT_EQ(june[4].physical, 0);  // ended on 29 June although days were worked
    EXPECT_EQ(june[3].physical, 1);

    // The year: the entrant counts 17 March days of 31, then whole months; the leaver only June.
    const std::vector<HeadcountRow> year = f.rows(1, 12);
    EXPECT_DOUBLE_EQ(year[3].registered, 0.8);  // (17/31 + 9) / 12 = 0.7957
    EXPECT_EQ(year[3].physical, 1);
    EXPECT_DOUBLE_EQ(year[4].registered, 0.08);  // 30 of June's 30 days, over 12 months
    EXPECT_EQ(year[0].physical, 0);             // no days in December's pay list
}

TEST(HeadcountReport, PrintChoicesLeaveOutLinesButSumEveryone) {
    HeadcountFixture f;
    f.card(2, "Žák", "2020-01-01", "");
    f.card(1, "Adam", "2020-01-01", "");
    f.card(3, "Prázdný", "2020-01-01", "");
    f.month(6, 1, 20, 160, true);
    f.month(6, 2, 20, 160, false);
    StatisticsSelectionTexts t;
    t.month_from = t.month_to = QStringLiteral("6");
    const StatisticsSelection june = StatisticsSelection::parse(t);
    std::vector<HeadcountRow> rows = headcount_rows(f.payroll, june, 0, 2026);
    sort_headcount_rows(rows, true);
    ASSERT_EQ(rows[0].surname, QStringLiteral("Adam"));
    const ledger::FirmSetup firm{QStringLiteral("Škola Lhota"), {}, {}, QStringLiteral("12345678"), {}};
    auto print = [&](HeadcountPrint p) {
        return test::printed_text(f.temp, headcount_report(), headcount_sources(rows, p, june, firm, 2026));
    };
    const QString with_figures = print(HeadcountPrint::WithFigures);
    EXPECT_TRUE(printed_has(with_figures, QStringLiteral("EVIDENČNÍ  A  PŘEPOČTENÉ  STAVY  PRACOVNÍKŮ  6 / 2026")));
    EXPECT_TRUE(printed_has(with_figures, QStringLiteral("( položkově  -  jen  pracovníci  s  údaji )")));
    EXPECT_TRUE(printed_has(with_figures, QStringLiteral("fyzický")));
    EXPECT_TRUE(printed_has(with_figures, QStringLiteral("k 30.6.2026")));
    EXPECT_TRUE(printed_has(with_figures, QStringLiteral("Adam Jan 1 1,00 1,00 0,91")));
    EXPECT_FALSE(printed_has(with_figures, QStringLiteral("Prázdný")));
    EXPECT_TRUE(printed_has(with_figures, QStringLiteral("2 1,91 1,91 1,82")));  // the sums
    EXPECT_TRUE(printed_has(print(HeadcountPrint::Everyone), QStringLiteral("Prázdný Jan .. .. .. ..")));
    const QString sums = print(HeadcountPrint::SumsOnly);
    EXPECT_FALSE(printed_has(sums, QStringLiteral("Adam")));
    EXPECT_TRUE(printed_has(sums, QStringLiteral("2 1,91 1,91 1,82")));
    EXPECT_TRUE(printed_has(sums, QStringLiteral("( sumář  za  všechny  pracovníky )")));
}
