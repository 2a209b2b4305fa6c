#include "payroll/core/compensation/compensation.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/item_statistics/average_earnings.h"
#include "payroll/core/item_statistics/children_claimed.h"
#include "payroll/core/item_statistics/overtime_report.h"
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

struct YearFixture {
    YearFixture() {
        for (int m = 1; m <= 12; ++m) {
            payroll.createTable(month_table_layout(QStringLiteral("Hrube"), m));
            payroll.createTable(month_table_layout(QStringLiteral("Listin"), m));
        }
        settings.module_columns[PayrollSettingsRecord::module_first_slot(1)] = 1;
        settings.module_columns[PayrollSettingsRecord::module_last_slot(1)] = 10;
    }
    void gross(int m, int employee, const char* surname, int module, int column, std::array<double, 4> values,
               double workdays = 0, double hours = 0) {
        payroll.insert(QStringLiteral("Hrube%1").arg(m, 2, 10, QLatin1Char('0')),
                       {{"Mesic", m}, {"Cislo_pracovnika", employee}, {"Prijmeni", QString::fromUtf8(surname)}, {"Jmeno", "Jan"},
                        {"Modul", module}, {"Sloupec", column}, {"Kc1", values[0]}, {"Kc2", values[1]}, {"Kc3", values[2]},
                        {"Kc4", values[3]}, {"Dny_neod", workdays}, {"Hod_neod", hours}});
    }
    void pay(int m, int employee, const char* surname, int module, double value, const QString& note = {}) {
        payroll.insert(QStringLiteral("Listin%1").arg(m, 2, 10, QLatin1Char('0')),
                       {{"Mesic", m}, {"Cislo_pracovnika", employee}, {"Prijmeni", QString::fromUtf8(surname)}, {"Jmeno", "Jan"},
                        {"Modul", module}, {"Sloupec", 1}, {"Hodnota", value}, {"Poznamka", note}});
    }
    static StatisticsSelection months(const char* first, const char* last) {
        StatisticsSelectionTexts t;
        t.month_from = QString::fromLatin1(first);
        t.month_to = QString::fromLatin1(last);
        return StatisticsSelection::parse(t);
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
    PayrollSettingsRecord settings;
    const ledger::FirmSetup firm{QStringLiteral("Agro Lhota a.s."), {}, {}, QStringLiteral("12345678"), {}};
};

// The child's note: surname, first name, residence, birth number, the month's amount.
QString child_note(const char* surname, const char* birth_number, int amount) {
    return QString::fromUtf8(surname).leftJustified(30) + QStringLiteral("Eva").leftJustified(20) +
           QStringLiteral("Lhota 5").leftJustified(30) + QString::fromLatin1(birth_number).leftJustified(13) +
           QString::number(amount).rightJustified(7);
}

} // namespace

TEST(OvertimeReport, SettingsAreCheckedInTheirOrder) {
    PayrollSettingsRecord s;
    s.module_columns[PayrollSettingsRecord::module_first_slot(1)] = 1;
    s.module_columns[PayrollSettingsRecord::module_last_slot(1)] = 10;
    EXPECT_EQ(hours_settings_fault(s, HoursKind::Overtime), QStringLiteral("V doplňujících parametrech není zadaný sloupec pro přesčasy."));
    s.overtime_column = 12;
    EXPECT_EQ(hours_settings_fault(s, HoursKind::Overtime),
              QStringLiteral("Sloupec pro přesčasy v doplňujících parametrech musí být v intervalu 1 až 10."));
    s.overtime_column = 4;
    EXPECT_EQ(hours_settings_fault(s, HoursKind::Overtime),
              QStringLiteral("V doplňujících parametrech není zadaný parametr pro hodiny u přesčasů."));
    s.overtime_hours_value = 5;
    EXPECT_EQ(hours_settings_fault(s, HoursKind::Overtime),
              QStringLiteral("Parametr pro hodiny v doplňujících parametrech u přesčasů\nmusí být v intervalu 1 až 4."));
    s.overtime_hours_value = 2;
    EXPECT_FALSE(hours_settings_fault(s, HoursKind::Overtime));
    EXPECT_EQ(hours_settings_fault(s, HoursKind::NightWork), QStringLiteral("V doplňujících parametrech není zadaný sloupec pro noční práci."));
}

TEST(OvertimeReport, HoursOfTheWholeYearByMonth) {
    YearFixture f;
    f.settings.overtime_column = 4;
    f.settings.overtime_hours_value = 2;
    f.gross(3, 1, "Adam", 1, 4, {500, 3, 0, 0});
    f.gross(3, 1, "Adam", 1, 4, {400, 2.5, 0, 0});
    f.gross(11, 1, "Adam", 1, 4, {100, 1, 0, 0});
    f.gross(3, 2, "Bílý", 1, 4, {0, 0, 0, 0});  // no hours: no line
    f.gross(3, 3, "Cyril", 1, 5, {0, 8, 0, 0});  // another column
    // The selection's months do not apply: March and November are read with a selection of January.
    const HoursOfTheYear hours = hours_of_the_year(f.payroll, YearFixture::months("1", "1"), f.settings, HoursKind::Overtime);
    ASSERT_EQ(hours.employees.size(), 1u);
    EXPECT_DOUBLE_EQ(hours.employees[0].months[2], 5.5);
    EXPECT_DOUBLE_EQ(hours.employees[0].months[12], 6.5);
    const QString printed = test::printed_text(
        f.temp, hours_report(), hours_sources(hours, HoursKind::Overtime, f.settings, YearFixture::months("", ""), f.firm, 2026));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("PŘEHLED  PŘESČASŮ")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("1 Adam Jan ... ... 5,50 ... ... ... ... ... ... ... 1,00 ... 6,50")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("Hodiny se sumarizovaly z druhého čísla v pořadí hrubých mezd.")));
}

TEST(ChildrenClaimed, AChildLinePerAmountAndTheEmployeesTotals) {
    YearFixture f;
    for (int m = 1; m <= 12; ++m) f.pay(m, 1, "Adam", 88, 0, child_note("Adamová", "070312/1234", 1267));
    for (int m = 1; m <= 6; ++m) f.pay(m, 1, "Adam", 88, 0, child_note("Adam", "150101/1111", 1860));
    for (int m = 7; m <= 12; ++m) f.pay(m, 1, "Adam", 88, 0, child_note("Adam", "150101/1111", 2320));  // another amount
    f.pay(5, 2, "Bílý", 88, 0, child_note("Bílá", "", 0));
    const std::vector<ClaimingEmployee> employees = children_claimed(f.payroll, YearFixture::months("3", "3"), 2025);
    ASSERT_EQ(employees.size(), 2u);
    ASSERT_EQ(employees[0].children.size(), 3u);
    EXPECT_EQ(employees[0].rows, 24);
    EXPECT_EQ(employees[0].months[0], 1267 + 1860);
    EXPECT_EQ(employees[0].months[11], 1267 + 2320);
    const ClaimedChild& older = employees[0].children[2];
    EXPECT_EQ(older.text, QStringLiteral("Adamová Eva, Lhota 5, rod.č. 070312/1234"));
    EXPECT_TRUE(older.adult);  // 2025 - 2007 = 18
    EXPECT_FALSE(employees[0].children[0].adult);
    EXPECT_FALSE(employees[1].children[0].adult);  // no birth number: no mark
    const QString printed = test::printed_text(
        f.temp, children_claimed_report(), children_claimed_sources(employees, YearFixture::months("", ""), f.firm, 2025));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("Adamová Eva, Lhota 5, rod.č. 070312/1234 *** 1 267,00")));
    EXPECT_EQ(printed.simplified().count(QStringLiteral("za pracovníka celkem:")), 1);  // Bílý's one claim has none
    EXPECT_TRUE(printed_has(printed, QStringLiteral("Bílá Eva, Lhota 5, rod.č. ... ... ... ...")));
}

TEST(AverageEarnings, MonthlyDailyAndHourlyAveragesLessSickness) {
    YearFixture f;
    for (int m = 1; m <= 3; ++m) {
        f.pay(m, 1, "Adam", 2, 30000);
        f.pay(m, 1, "Adam", 51, 21);
        f.pay(m, 1, "Adam", 52, 1);
        f.pay(m, 1, "Adam", 53, 168);
        f.pay(m, 1, "Adam", 54, 8);
    }
    f.gross(2, 1, "Adam", 4, 6, {0, 0, 0, 0}, 3, 24);
    f.pay(1, 2, "Bílý", 2, 5000);  // income without days or hours
    f.pay(1, 3, "Cyril", 51, 0);   // nothing at all: no line, not counted
    const AverageEarningsReport a = average_earnings(f.payroll, YearFixture::months("1", "3"));
    ASSERT_EQ(a.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(a.lines[0].income, 90000);
    EXPECT_DOUBLE_EQ(a.lines[0].days, 63);
    EXPECT_DOUBLE_EQ(a.lines[0].hours, 504);
    const QString printed = test::printed_text(f.temp, average_earnings_report(),
                                               average_earnings_sources(a, YearFixture::months("1", "3"), f.firm, 2026));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("PRŮMĚRNÉ  VÝDĚLKY  leden - březen 2026")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("1 Adam Jan 90 000,00 30 000,00 63,00 1 428,57 504,00 178,57")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("2 Bílý Jan 5 000,00 1 666,67 ... .. ... ..")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("Počet pracovníků: 2")));

    // Only January has a pay list of the three months: still divided by three.
    YearFixture one;
    one.pay(1, 1, "Adam", 2, 30000);
    one.pay(1, 1, "Adam", 51, 20);
    one.pay(1, 1, "Adam", 53, 160);
    for (int m : {2, 3}) one.payroll.dropTable(QStringLiteral("Listin%1").arg(m, 2, 10, QLatin1Char('0')));
    const AverageEarningsReport january = average_earnings(one.payroll, YearFixture::months("1", "3"));
    EXPECT_EQ(january.months, 3);
}

// Ten working days of sickness in January and in February, paid by the employer as wage
// compensation: 32 648 Kč over 42 days and 336 hours, 22 days and 176 hours less sickness.
// A compensation of another kind (care, paid by the insurance) and a module-5 row without a
// record are days not worked that count.
TEST(AverageEarnings, TheWageCompensationOfSicknessIsLeftOutLikeTheBenefit) {
    YearFixture f;
    f.payroll.createTable(payroll_table(QStringLiteral("Nahrady")).layout());
    const auto compensation = [&](int m, int kind, bool recorded) {
        const qint64 row = f.payroll.insert(QStringLiteral("Hrube%1").arg(m, 2, 10, QLatin1Char('0')),
                                            {{"Mesic", m}, {"Cislo_pracovnika", 1}, {"Prijmeni", "Adam"}, {"Modul", 5},
                                             {"Sloupec", 2}, {"Kc_cel", 1500}, {"Dny_neod", 10}, {"Hod_neod", 80}});
        if (recorded)
            f.payroll.insert("Nahrady", {{"Cislo_pracovnika", 1}, {"Mesic", m}, {"Id_hrube", row}, {"Typ_nahrady", kind}});
    };
    f.pay(1, 1, "Adam", 2, 16324);
    f.pay(2, 1, "Adam", 2, 16324);
    f.pay(1, 1, "Adam", 51, 21);
    f.pay(2, 1, "Adam", 51, 21);
    f.pay(1, 1, "Adam", 53, 168);
    f.pay(2, 1, "Adam", 53, 168);
    compensation(1, int(CompensationKind::Sickness), true);
    compensation(2, int(CompensationKind::Sickness), true);
    const AverageEarningsReport a = average_earnings(f.payroll, YearFixture::months("1", "2"));
    ASSERT_EQ(a.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(a.lines[0].days, 22);
    EXPECT_DOUBLE_EQ(a.lines[0].hours, 176);
    const QString printed = test::printed_text(f.temp, average_earnings_report(),
                                               average_earnings_sources(a, YearFixture::months("1", "2"), f.firm, 2026));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("1 Adam Jan 32 648,00 16 324,00 22,00 1 484,00 176,00 185,50")))
        << printed.toStdString();

    compensation(1, int(CompensationKind::Care), true);
    compensation(2, 0, false);
    const AverageEarningsReport others = average_earnings(f.payroll, YearFixture::months("1", "2"));
    EXPECT_DOUBLE_EQ(others.lines[0].days, 22);
    EXPECT_DOUBLE_EQ(others.lines[0].hours, 176);
}
