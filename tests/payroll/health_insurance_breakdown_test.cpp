#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/item_statistics/health_insurance_breakdown.h"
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

// Characters 61-73 of the personal-data note hold the birth number, 88 and 89 the pensioner and
// student marks.
QString person_note(const char* birth_number, char pensioner, char student) {
    return QString(60, QLatin1Char(' ')) + QString::fromLatin1(birth_number).leftJustified(27) + QLatin1Char(pensioner) +
           QLatin1Char(student);
}

struct HealthFixture {
    HealthFixture() {
        for (int m : {1, 2}) payroll.createTable(month_table_layout(QStringLiteral("Listin"), m));
    }
    // One employee's month: gross, health base and the employee's share, the insurer's note.
    void month(int m, int employee, const char* surname, double gross, double base, double share, const QString& insurer,
               const QString& person = {}) {
        auto row = [&](int module, double value, const QString& note) {
            payroll.insert(QStringLiteral("Listin%1").arg(m, 2, 10, QLatin1Char('0')),
                           {{"Mesic", m}, {"Cislo_pracovnika", employee}, {"Prijmeni", QString::fromUtf8(surname)},
                            {"Jmeno", "Petr"}, {"Modul", module}, {"Sloupec", 1}, {"Hodnota", value}, {"Poznamka", note}});
        };
        row(2, gross, {});
        row(8, share, {});
        row(62, base, {});
        row(87, 0, insurer);
        if (!person.isEmpty()) row(89, 0, person);
    }
    std::vector<HealthInsuranceRow> rows(int insurer = -1, const char* first = "", const char* last = "") {
        StatisticsSelectionTexts t;
        t.month_from = QString::fromLatin1(first);
        t.month_to = QString::fromLatin1(last);
        return health_insurance_rows(payroll, StatisticsSelection::parse(t), insurer, settings);
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
    PayrollSettingsRecord settings;  // 4.5 % and 9 %
};

const QString vzp = QStringLiteral("11 - Všeobecná zdravotní pojišťovna");
const QString ozp = QStringLiteral("07 - Vojenská zdravotní pojišťovna");

} // namespace

TEST(HealthInsuranceBreakdown, RowsOfEachEmployeeAndMonthWithTheEmployersShareOfTheWholePremium) {
    HealthFixture f;
    f.month(1, 1, "Adam", 10000, 10000, 450, vzp, person_note("800101/0006", '1', '1'));
    f.month(1, 2, "Bílý", 10001, 10001, 451, ozp, person_note("", '1', '0'));
    f.month(1, 3, "Cibulka", 0, 0, 0, vzp);  // no insurance that month: no row
    f.month(1, 4, "Dušek", 5000, 5000, 225, QStringLiteral("X1 - neznámá"));
    const auto rows = f.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].insurer, 11);
    EXPECT_EQ(rows[0].insurer_name, QStringLiteral("Všeobecná zdravotní pojišťovna"));
    EXPECT_DOUBLE_EQ(rows[0].employer_share, 900);  // 1 350 in all, 450 the employee's
    EXPECT_DOUBLE_EQ(rows[1].employer_share, 900);  // 1 351 in all, 451 the employee's: they add up
    EXPECT_EQ(rows[0].birth_number, QStringLiteral("800101/0006"));
    EXPECT_TRUE(rows[0].pensioner && rows[0].student);
    EXPECT_TRUE(rows[1].pensioner && !rows[1].student);
    EXPECT_EQ(rows[2].insurer, -1);  // an insurer's note that starts with a letter
    EXPECT_TRUE(rows[2].birth_number.isEmpty());

    const auto only_ozp = f.rows(7);
    ASSERT_EQ(only_ozp.size(), 1u);
    EXPECT_EQ(only_ozp[0].employee, 2);
}

TEST(HealthInsuranceBreakdown, GroupingsPrintTheirBlocksAndSums) {
    HealthFixture f;
    f.month(1, 1, "Žák", 20000, 20000, 900, vzp, person_note("800101/0006", '1', '1'));
    f.month(1, 2, "Adam", 10000, 10000, 450, ozp, person_note("750505/1234", '1', '0'));
    f.month(2, 1, "Žák", 20000, 20000, 900, vzp, person_note("800101/0006", '1', '1'));
    const ledger::FirmSetup firm{QStringLiteral("Agro Lhota a.s."), {}, {}, QStringLiteral("12345678"), {}};
    StatisticsSelectionTexts t;
    t.month_from = QStringLiteral("1");
    t.month_to = QStringLiteral("2");
    const StatisticsSelection selection = StatisticsSelection::parse(t);
    auto print = [&](HealthGrouping g, bool alphabetical, const QString& insurer = {}) {
        std::vector<HealthInsuranceRow> rows = f.rows();
        sort_health_rows(rows, g, alphabetical);
        return test::printed_text(f.temp, health_insurance_report(g),
                                  health_insurance_sources(rows, g, selection, insurer, firm, 2026));
    };

    const QString by_insurer = print(HealthGrouping::InsurerMonth, false, QStringLiteral("11"));
    EXPECT_TRUE(printed_has(by_insurer, QStringLiteral("ROZPIS  ZDRAVOTNÍHO  POJIŠTĚNÍ  -  leden  až  únor 2026")));
    EXPECT_TRUE(printed_has(by_insurer, QStringLiteral("BEZ  OMEZENÍ   jen ústav 11")));
    EXPECT_TRUE(printed_has(by_insurer, QStringLiteral("7 - Vojenská zdravotní pojišťovna")));
    EXPECT_TRUE(printed_has(by_insurer, QStringLiteral("Součet za ústav 11 :")));
    EXPECT_TRUE(printed_has(by_insurer, QStringLiteral("Součet za únor 2026 :")));
    // The whole year: 50 000 of gross wages, 2 250 paid by the employees and 4 500 by the firm.
    EXPECT_TRUE(printed_has(by_insurer, QStringLiteral("CELKOVÝ SOUČET: počet pracovníků: 3 50 000,00 50 000,00 "
                                                       "2 250,00 4 500,00 6 750,00")));
    EXPECT_TRUE(printed_has(by_insurer, QStringLiteral("Žák Petr DS 800101/0006")));
    EXPECT_TRUE(printed_has(by_insurer, QStringLiteral("Adam Petr D 750505/1234")));

    const QString by_month = print(HealthGrouping::Month, false);
    EXPECT_FALSE(printed_has(by_month, QStringLiteral("Součet za ústav")));
    EXPECT_EQ(by_month.simplified().count(QStringLiteral("Součet za leden 2026 :")), 1);
    EXPECT_TRUE(printed_has(by_month, QStringLiteral("Součet za leden 2026 : počet pracovníků: 2 30 000,00")));

    // By employee in Czech order: Adam's block comes before Žák's, each summed.
    const QString by_employee = print(HealthGrouping::Employee, true).simplified();
    const qsizetype adam = by_employee.indexOf(QStringLiteral("2 - Adam Petr"));
    const qsizetype zak = by_employee.indexOf(QStringLiteral("1 - Žák Petr"));
    ASSERT_GE(adam, 0);
    EXPECT_GT(zak, adam);
    EXPECT_EQ(by_employee.count(QStringLiteral("Součet za pracovníka :")), 2);
    EXPECT_TRUE(by_employee.contains(QStringLiteral("Součet za pracovníka : počet pracovníků: 2 40 000,00")));
}
