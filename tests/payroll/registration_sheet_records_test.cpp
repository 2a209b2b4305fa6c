#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/item_statistics/registration_sheet_records.h"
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

// A sickness note: the kind, then three-digit counts at 23, 26, 41 and 50.
QString sickness_note(char kind, int a, int b, int c, int d) {
    QString note = QString(60, QLatin1Char(' '));
    note[0] = QLatin1Char(kind);
    auto put = [&](int at, int n) { note.replace(at - 1, 3, QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'))); };
    put(23, a);
    put(26, b);
    put(41, c);
    put(50, d);
    return note;
}

struct SheetFixture {
    SheetFixture() {
        payroll.createTable(payroll_table(QStringLiteral("Os_karty")).layout());
        payroll.createTable(payroll_table(QStringLiteral("Nahrady")).layout());
        for (int m = 1; m <= 12; ++m) payroll.createTable(month_table_layout(QStringLiteral("Listin"), m));
        statutory.sickness_compensation_column = 8;
        payroll.insert(QStringLiteral("Os_karty"), {{"Cislo", 1}, {"Prijmeni", "Malý"}, {"Jmeno", "Jan"}, {"pomer_od", "2026-03-01"}});
    }
    void row(int m, int module, int column, double value, const QString& note = {}) {
        payroll.insert(QStringLiteral("Listin%1").arg(m, 2, 10, QLatin1Char('0')),
                       {{"Mesic", m}, {"Cislo_pracovnika", 1}, {"Prijmeni", "Malý"}, {"Jmeno", "Jan"}, {"Modul", module},
                        {"Sloupec", column}, {"Hodnota", value}, {"Poznamka", note}});
    }
    void compensation(int id, int month, double days, double paid) {
        payroll.insert(QStringLiteral("Nahrady"), {{"Id_hrube", id}, {"Mesic", month}, {"Cislo_pracovnika", 1},
                                                   {"Dnu_kalendarnich", days}, {"Celkova_nahrada", paid}});
    }
    std::vector<RegistrationSheetLine> lines(const char* first = "", const char* last = "", int year = 2026) {
        StatisticsSelectionTexts t;
        t.month_from = QString::fromLatin1(first);
        t.month_to = QString::fromLatin1(last);
        const StatisticsSelection s = StatisticsSelection::parse(t);
        return registration_sheet_lines(payroll, registration_sheet_rows(payroll, s, statutory), s,
                                        cards_by_number(read_statistics_cards(payroll)), settings, year);
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
    PayrollSettingsRecord settings;
    StatutoryParameters statutory;
};

} // namespace

TEST(RegistrationSheetRecords, DayCountsOfABenefitNoteByYear) {
    const QString sickness = sickness_note('N', 3, 11, 30, 5);
    EXPECT_EQ(benefit_note_days(sickness, 2010), 49);
    EXPECT_EQ(benefit_note_days(sickness, 2006), 44);  // the band from the 50th character only from 2008
    EXPECT_EQ(benefit_note_days(sickness, 2003), 14);
    EXPECT_EQ(benefit_note_days(sickness_note('O', 1, 2, 3, 4), 2026), 10);
    EXPECT_EQ(benefit_note_days(QStringLiteral("P    120") + sickness.mid(8), 2026), 120);  // only 6-8
    EXPECT_EQ(benefit_note_days(QStringLiteral("karanténa příspěvek"), 2026), 0);
    EXPECT_EQ(benefit_note_days(QStringLiteral("N  x"), 2026), 0);
}

TEST(RegistrationSheetRecords, DaysOfEmploymentExcludedDaysBaseAndGross) {
    SheetFixture f;
    for (int m = 3; m <= 12; ++m) {
        f.row(m, 2, 1, 30000);
        f.row(m, 61, 0, 30000);
    }
    f.row(4, 4, 6, 1800, sickness_note('N', 0, 10, 4, 0));  // 14 days
    f.row(5, 4, 6, 0, sickness_note('N', 0, 5, 0, 0));     // nothing paid out by the employer: no days
    f.row(4, 5, 8, 2100, QStringLiteral("17"));            // the compensation of gross-wage row 17
    f.row(4, 5, 8, 100, QStringLiteral("17) OR (1=1"));    // a note that is no row number counts nothing
    f.compensation(17, 4, 3, 2100);
    f.compensation(40, 11, 2, 0);  // a compensation record without compensation, outside the months below

    const auto year = f.lines();
    ASSERT_EQ(year.size(), 1u);
    EXPECT_EQ(year[0].employed_days, 306);  // 1 March to 31 December
    EXPECT_EQ(year[0].excluded_days, 14 + 3 + 2);
    EXPECT_DOUBLE_EQ(year[0].gross, 300000);
    EXPECT_DOUBLE_EQ(year[0].social_base, 300000);

    f.settings.employer_pays_sickness_benefits = false;
    EXPECT_EQ(f.lines()[0].excluded_days, 14 + 5 + 3 + 2);

    const auto april = f.lines("4", "4");
    EXPECT_EQ(april[0].employed_days, 30);
    EXPECT_EQ(april[0].excluded_days, 14 + 3 + 2);  // the year's unpaid record counts whatever the months

    const auto february = f.lines("2", "2");  // no pay-list rows: no line
    EXPECT_TRUE(february.empty());

    const ledger::FirmSetup firm{QStringLiteral("Agro Lhota a.s."), {}, {}, QStringLiteral("12345678"), {}};
    StatisticsSelectionTexts t;
    t.month_from = QStringLiteral("3");
    t.month_to = QStringLiteral("12");
    const QString printed = test::printed_text(
        f.temp, registration_sheet_report(), registration_sheet_sources(year, StatisticsSelection::parse(t), firm, 2026));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("PODKLADY  PRO  EVIDENČNÍ  LISTY  3 - 12 / 2026")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("1 Malý Jan 306 19 300 000,00 300 000,00")));
}
