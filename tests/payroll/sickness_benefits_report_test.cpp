#include "payroll/core/item_statistics/sickness_benefits_report.h"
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

// A sickness or care text: kind, document, period, daily base, band days and crowns per day.
QString benefit_text(char kind, const char* period, int d1, int k1, int d2, int k2, int d3 = 0, int k3 = 0) {
    return QStringLiteral("%1  12%2   812,50%3%4%5%6%7%8000000000")
        .arg(QLatin1Char(kind))
        .arg(QLatin1String(period))
        .arg(d1, 3, 10, QLatin1Char('0'))
        .arg(d2, 3, 10, QLatin1Char('0'))
        .arg(k1, 6, 10, QLatin1Char('0'))
        .arg(k2, 6, 10, QLatin1Char('0'))
        .arg(d3, 3, 10, QLatin1Char('0'))
        .arg(k3, 6, 10, QLatin1Char('0'));
}

struct BenefitsFixture {
    BenefitsFixture() {
        for (int m : {1, 2}) payroll.createTable(month_table_layout(QStringLiteral("Hrube"), m));
    }
    void record(int m, int employee, const char* surname, const QString& text, double paid, double workdays) {
        payroll.insert(QStringLiteral("Hrube%1").arg(m, 2, 10, QLatin1Char('0')),
                       {{"Mesic", m}, {"Cislo_pracovnika", employee}, {"Prijmeni", QString::fromUtf8(surname)}, {"Jmeno", "Jan"},
                        {"Modul", 4}, {"Sloupec", 6}, {"Text", text}, {"Kc_cel", paid}, {"Dny_neod", workdays}});
    }
    BenefitsReport report(bool by_month, bool employer_pays) {
        StatisticsSelectionTexts t;
        t.month_from = QStringLiteral("1");
        t.month_to = QStringLiteral("2");
        return sickness_benefits(payroll, StatisticsSelection::parse(t), by_month, employer_pays, 2026);
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
};

} // namespace

TEST(SicknessBenefitsReport, DecodesTheRecordTexts) {
    const BenefitRecord care = decode_benefit_record(benefit_text('O', "03021002", 3, 400, 5, 600));
    EXPECT_EQ(care.kind, BenefitRecord::Care);
    EXPECT_EQ(care.document, QStringLiteral("12"));
    EXPECT_EQ(care.period, QStringLiteral("03.02. - 10.02."));
    EXPECT_EQ(care.daily_base, QStringLiteral("812,50"));
    EXPECT_EQ(care.days, (std::array<int, 4>{3, 5, 0, 0}));
    EXPECT_EQ(care.per_day, (std::array<int, 4>{400, 600, 0, 0}));
    EXPECT_EQ(care.calendar_days, 8);
    const BenefitRecord maternity = decode_benefit_record(QStringLiteral("P  33120"));
    EXPECT_EQ(maternity.kind, BenefitRecord::Maternity);
    EXPECT_EQ(maternity.calendar_days, 120);
    EXPECT_EQ(decode_benefit_record(QStringLiteral("X") + benefit_text('N', "01010501", 3, 1, 2, 2).mid(1)).kind,
              BenefitRecord::Undecodable);
    EXPECT_EQ(decode_benefit_record(QStringLiteral("N  12 3.01.-5.01.")).kind, BenefitRecord::Undecodable);
}

TEST(SicknessBenefitsReport, LinesGroupSumsAndTotalsOfTheKinds) {
    BenefitsFixture f;
    f.record(1, 2, "Žák", benefit_text('N', "05011501", 3, 0, 8, 500, 0, 0), 4000, 8);
    f.record(1, 1, "Adam", benefit_text('O', "03021002", 3, 400, 5, 600), 4200, 6);
    f.record(2, 1, "Adam", QStringLiteral("P  33120"), 30000, 20);
    f.record(2, 1, "Adam", benefit_text('N', "01020302", 3, 0, 0, 0), 0, 2);  // nothing paid
    f.record(2, 2, "Žák", QStringLiteral("karanténa příspěvek"), 100, 0);

    const BenefitsReport by_month = f.report(true, true);
    // January: Adam, Žák, the month's sum; February: Adam's maternity, the undecodable row, the sum.
    ASSERT_EQ(by_month.lines.size(), 6u);
    EXPECT_TRUE(by_month.lines[2].sum_text.startsWith(QStringLiteral("Součet  za  leden 2026 :  nemoc: 4 000,00 Kč,  OČR: 4 200,00 Kč")));
    EXPECT_EQ(by_month.lines[4].record.kind, BenefitRecord::Undecodable);
    EXPECT_DOUBLE_EQ(by_month.paid[0], 4000);
    EXPECT_DOUBLE_EQ(by_month.paid[1], 4200);
    EXPECT_DOUBLE_EQ(by_month.paid[2], 30000);
    EXPECT_EQ(by_month.days[0], 11);
    EXPECT_EQ(by_month.days[2], 120);
    EXPECT_DOUBLE_EQ(by_month.workdays[1], 6);

    // The employer does not pay: the zero record is listed too and no group sums appear.
    const BenefitsReport by_employee = f.report(false, false);
    int sums = 0, records = 0;
    for (const BenefitLine& l : by_employee.lines) {
        if (!l.sum_text.isEmpty()) ++sums;
        if (l.row >= 0) ++records;
    }
    EXPECT_EQ(sums, 0);
    EXPECT_EQ(records, 5);

    const ledger::FirmSetup firm{QStringLiteral("Agro Lhota a.s."), {}, {}, QStringLiteral("12345678"), {}};
    StatisticsSelectionTexts t;
    t.month_from = QStringLiteral("1");
    t.month_to = QStringLiteral("2");
    const QString printed = test::printed_text(f.temp, sickness_benefits_report(),
                                               sickness_benefits_sources(by_month, StatisticsSelection::parse(t), firm, 2026));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("PŘEHLED  VYPLACENÝCH  NEMOCENSKÝCH  DÁVEK  1 - 2 / 2026")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("OCR 12 03.02. - 10.02. 812,50 3 400,00 1 200,00 5 600,00 3 000,00 .. ... ... .. ... ... 4 200,00 8 - 6"))) << printed.toStdString();
    EXPECT_TRUE(printed_has(printed, QStringLiteral("větu nelze jednoznačně dekódovat"))) << printed.toStdString();
    EXPECT_TRUE(printed_has(printed, QStringLiteral("peněžitá pomoc: 30 000,00 Kč 120 20")));
}
