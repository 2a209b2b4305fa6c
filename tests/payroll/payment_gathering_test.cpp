#include "payroll/core/code_lists/insurers.h"
#include "payroll/core/payments/payment_gathering.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// January of 2026: three employees, insurer 1 known with its account, insurer 7 and fund 51 not.
struct GatheringMonth {
    GatheringMonth() {
        create_missing_payroll_tables(payroll);
        payroll.createTable(month_table_layout(QStringLiteral("Listin"), 1));
        Insurer vzp{0, 1, QStringLiteral("Všeobecná"), {QStringLiteral("1011-7925201"), QStringLiteral("710"),
                                                         QStringLiteral("RRRRmm"), QStringLiteral("3558"), QString()}, {}};
        save_insurer(payroll, vzp);
        for (int employee : {1, 2}) {
            row(employee, 61, 30000, "1 ");
            row(employee, 7, 2130, "1 ");
            row(employee, 62, 30000, "1 ");
            row(employee, 8, 1350, "");
            row(employee, 87, 0, "01 - VZP");
            row(employee, 9, 3000, "zálohová");
        }
        row(3, 62, 10000, "1 ");
        row(3, 8, 450, "");
        row(3, 87, 0, "07 - neznámá");
        row(4, 8, 100, "");  // no personal data of employee 4
        row(3, 9, 150, "srážková");
        row(1, 11, 200, "");
        row(2, 90, 500, "51");
        context.year = 2026;
        context.month = 1;
        context.settings.employee_social_rate = 7.1;
        context.statutory.employer_social_rate = 24.8;
        context.firm_ico = QStringLiteral("12345678");
        context.today = QDate(2026, 3, 5);
    }
    void row(int employee, int module, double value, const char* note) {
        payroll.insert(QStringLiteral("Listin01"), {{"Mesic", 1}, {"Cislo_pracovnika", employee}, {"Modul", module},
                                                    {"Hodnota", value}, {"Poznamka", QString::fromUtf8(note)}});
    }
    PaymentGathering gather() {
        PaymentGathering out;
        gather_social_insurance(payroll, context, out);
        gather_health_insurance(payroll, context, out);
        gather_income_tax(payroll, context, out);
        gather_union_contribution(payroll, context, out);
        gather_second_pillar(payroll, context, out);
        return out;
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
    GatheringContext context;
};

} // namespace

TEST(PaymentGathering, MissingBankDataIsListedWholeAndOnlyKnownCreditorsArePaid) {
    GatheringMonth f;
    const PaymentGathering out = f.gather();
    EXPECT_EQ(out.errors, QStringList({"Není zadaný účet pro odvod sociálního pojištění.",
                                       "Nebyla nalezena osobní data pro pracovníka č. 4.",
                                       "Nebylo nalezeno bankovní spojení", "     pro zdravotní pojišťovnu č. 7.",
                                       "Není zadaný účet pro odvod zálohové daně.",
                                       "Není zadaný účet pro odvod srážkové daně.",
                                       "Není zadaný účet pro odvod odborového příspěvku.",
                                       "Nebylo nalezeno bankovní spojení", "     pro penzijní fond č. 51."}));
    // Both employees of insurer 1 in one line: withheld 1 350 and the employer's 4 050 - 1 350
    // (13.5 % of 30 000 less its third) each; the symbol takes the year and the month.
    ASSERT_EQ(out.payments.lines().size(), 1);
    const bank_files::PaymentOrderLine& health = out.payments.lines().first();
    EXPECT_EQ(health.bank_code, "0710");
    EXPECT_EQ(health.account, "1011-7925201");
    EXPECT_EQ(health.variable_symbol, "202601");
    EXPECT_EQ(health.constant_symbol, "3558");
    EXPECT_EQ(health.hellers, 2 * (1350 + 2700) * 100);
    EXPECT_DOUBLE_EQ(out.advance_tax, 6000);
}

TEST(PaymentGathering, RemittancesGoToTheirPayeesAndOneCreditorIsPaidOnce) {
    GatheringMonth f;
    f.context.payees[0] = {"2726511", "0710", "IČO", "1011", ""};
    f.context.payees[1] = {"7720-77628031", "0710", "DDmm", "1148", "MM"};
    f.context.payees[2] = {"7720-77628031", "0710", "DDmm", "1148", "MM"};  // the same creditor and symbols
    f.context.payees[3] = {"19-123", "0800", "1", "0558", ""};
    const PaymentGathering out = f.gather();
    ASSERT_EQ(out.errors.size(), 5);  // employee 4, insurer 7 and fund 51 still unknown
    QMap<QString, bank_files::PaymentOrderLine> by_account;
    for (const auto& line : out.payments.lines()) by_account.insert(line.account, line);
    // 24.8 % of 60 000 and 7.1 % of each 30 000, no discount.
    EXPECT_EQ(by_account["2726511"].hellers, (14880 + 2130 + 2130) * 100);
    EXPECT_EQ(by_account["2726511"].variable_symbol, "12345678");
    EXPECT_DOUBLE_EQ(out.social_amount, 19140);
    // Advance and withholding tax share every field, so they merge.
    EXPECT_EQ(by_account["7720-77628031"].hellers, (6000 + 150) * 100);
    EXPECT_EQ(by_account["7720-77628031"].variable_symbol, "0501");
    EXPECT_EQ(by_account["7720-77628031"].specific_symbol, "02");
    EXPECT_EQ(by_account["19-123"].hellers, 20000);
    EXPECT_EQ(out.payments.total_hellers(), (19140 + 8100 + 6150 + 200) * 100);
}

TEST(PaymentGathering, SymbolPlaceholders) {
    GatheringContext c;
    c.year = 2026;
    c.month = 12;
    c.firm_ico = QStringLiteral("25596641");
    c.today = QDate(2027, 1, 7);
    const std::pair<const char*, const char*> cases[] = {
        {"DDmm", "0712"}, {"MM", "01"}, {"VS-ičo", "25596641"}, {"RR01", "2601"}, {"rrrr", "2026"}, {"555", "555"}};
    for (const auto& [symbol, expected] : cases)
        EXPECT_EQ(substitute_symbol(QString::fromUtf8(symbol), c), QString::fromUtf8(expected)) << symbol;
}

TEST(PaymentGathering, ANegativeAdvanceTaxIsNotPaid) {
    GatheringMonth f;
    f.payroll.exec(QStringLiteral("UPDATE Listin01 SET Hodnota = -4000 WHERE Modul = 9 AND Cislo_pracovnika = 1"));
    f.context.payees[1] = {"7720-77628031", "0710", "1", "1148", ""};
    PaymentGathering out;
    gather_income_tax(f.payroll, f.context, out);
    EXPECT_DOUBLE_EQ(out.advance_tax, -1000);
    EXPECT_TRUE(out.payments.lines().isEmpty());
    EXPECT_EQ(out.errors, QStringList({"Není zadaný účet pro odvod srážkové daně."}));
}

TEST(PaymentGathering, SocialInsuranceOfTheYearsBefore2025TakesBenefitsOff) {
    // A third-kind base adds its own employer premium; benefits paid out and the 5 % discount of
    // class a come off. From 2025 the benefits no longer do.
    const std::pair<int, double> cases[] = {{2024, 4331 + 14880 + 248 - 500 - 1500}, {2025, 4331 + 15128 - 1500}};
    for (const auto& [year, expected] : cases) {
        GatheringMonth f;
        f.row(3, 61, 1000, "3 ");
        f.row(3, 7, 71, "3 ");
        f.row(1, 4, 500, "");
        f.row(1, 70, 30000, "a ");
        f.context.year = year;
        f.context.payees[0] = {"2726511", "0710", "1", "1011", ""};
        PaymentGathering out;
        gather_social_insurance(f.payroll, f.context, out);
        EXPECT_DOUBLE_EQ(out.social_amount, expected) << year;
        ASSERT_EQ(out.payments.lines().size(), 1);
        EXPECT_EQ(out.payments.total_hellers(), std::llround(expected * 100)) << year;
    }
}

namespace {

void deduction(GatheringMonth& f, int employee, int column, double value) {
    f.payroll.insert(QStringLiteral("Listin01"), {{"Mesic", 1}, {"Cislo_pracovnika", employee}, {"Modul", 10},
                                                  {"Sloupec", column}, {"Hodnota", value}});
}

void fixed_item(GatheringMonth& f, int employee, int column, int amount, const char* account) {
    f.payroll.insert(QStringLiteral("Fixni"), {{"Cislo_pracovnika", employee}, {"Sloupec", column}, {"Kcs", amount},
                                               {"Ucet", QString::fromUtf8(account)}, {"Kod_banky", 100},
                                               {"Variabilni", "1"}, {"Konstantni", 558}, {"Specificky", ""}});
}

} // namespace

TEST(PaymentGathering, DeductionColumnPaysTheRestAndChecksThePayList) {
    GatheringMonth f;
    f.context.last_employee = 899;
    deduction(f, 1, 13, 2000);
    fixed_item(f, 1, 13, 500, "111");
    fixed_item(f, 1, 13, 0, "222");  // the rest: 1 500
    deduction(f, 2, 13, 300);
    fixed_item(f, 2, 13, 0, "333");  // 300 - 500 leaves nothing to pay
    fixed_item(f, 2, 13, 500, "444");
    deduction(f, 3, 13, 400);
    fixed_item(f, 3, 13, 400, "ne hotově");  // not paid, but fixed
    deduction(f, 4, 13, 250);                // nothing fixed
    fixed_item(f, 900, 13, 100, "555");      // out of the range
    PaymentGathering out;
    gather_deduction_column(f.payroll, f.context, 13, QStringLiteral("Exekuce"), out);
    EXPECT_EQ(out.errors, QStringList({"CHYBA: prac. 2 sl. 13: celý plat spořit=-200,00 Kč.",
                                       "sl. 13 - pracovník 000002: fixní=500,00  VL=300,00",
                                       "sl. 13 - pracovník 000004: fixní=0,00  VL=250,00"}));
    QStringList paid;
    for (const auto& line : out.payments.lines())
        paid << QStringLiteral("%1/%2 %3 %4").arg(line.account, line.bank_code, line.constant_symbol).arg(line.hellers / 100);
    EXPECT_EQ(paid, QStringList({"111/0100 0558 500", "222/0100 0558 1500", "444/0100 0558 500"}));
}

TEST(PaymentGathering, ASavingsColumnGoesThroughTheCollectingAccount) {
    GatheringMonth f;
    f.context.collecting_account = QStringLiteral("123-456");
    f.context.savings_organisation = QStringLiteral("77");
    deduction(f, 1, 14, 700);
    fixed_item(f, 1, 14, 700, "19-2000145399");
    PaymentGathering out;
    gather_deduction_column(f.payroll, f.context, 14, QStringLiteral("Spoření *dis*"), out);
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join('\n').toStdString();
    ASSERT_EQ(out.payments.lines().size(), 1);
    const auto& paid = out.payments.lines().first();
    EXPECT_EQ(PaymentOrderList::key(paid), QStringLiteral("0800123-456             260377    0138260377    "));
    EXPECT_EQ(paid.hellers, 70000);
    ASSERT_EQ(out.collecting.lines().size(), 1);
    EXPECT_EQ(out.collecting.lines().first().account, "19-2000145399");
    EXPECT_EQ(out.collecting.lines().first().hellers, 70000);
}
