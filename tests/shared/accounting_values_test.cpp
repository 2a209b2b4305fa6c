#include "platform/store/database.h"
#include "shared/core/accounting_values.h"
#include "shared/core/action_error.h"
#include "shared/core/vat_rates.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using morvel::test::TempFolder;

TEST(AccountingValues, ReadIgnoresCaseAndWriteAppendsOnceThenChanges) {
    TempFolder ledger;
    create_accounting_values_table(ledger.path());
    create_accounting_values_table(ledger.path());  // an existing table stays
    EXPECT_EQ(read_accounting_value(QStringLiteral("pozadi"), QStringLiteral("x"), ledger.path()), QStringLiteral("x"));
    write_accounting_value(QStringLiteral("dphs1"), QStringLiteral("21"), ledger.path());
    EXPECT_EQ(read_accounting_value(QStringLiteral("DPHS1"), QString(), ledger.path()), QStringLiteral("21"));
    write_accounting_value(QStringLiteral("DphS1"), QStringLiteral("21,00"), ledger.path());
    EXPECT_EQ(read_accounting_value(QStringLiteral("dphs1"), QString(), ledger.path()), QStringLiteral("21,00"));
}

TEST(AccountingValues, AVatRateThatIsNotANumberIsNeverStored) {
    TempFolder ledger;
    create_accounting_values_table(ledger.path());
    EXPECT_THROW(write_accounting_value(QStringLiteral("dphs2"), QStringLiteral("patnáct"), ledger.path()), ActionError);
    EXPECT_EQ(read_accounting_value(QStringLiteral("dphs2"), QStringLiteral("none"), ledger.path()), QStringLiteral("none"));
    write_accounting_value(QStringLiteral("pozadi"), QStringLiteral("obrazek.jpg"), ledger.path());  // other names take any text
}

TEST(VatRates, StatutoryRatesByYear) {
    const struct {
        int year;
        VatRateSet rates;
    } cases[] = {{1992, {0, 0, 0}}, {1993, {23, 5, 0}}, {2003, {22, 5, 0}}, {2008, {19, 9, 0}}, {2012, {20, 14, 0}},
                 {2014, {21, 15, 0}}, {2020, {21, 15, 10}}, {2024, {21, 12, 0}}, {3001, {0, 0, 0}}};
    for (const auto& c : cases) EXPECT_EQ(statutory_vat_rates(c.year), c.rates) << c.year;
}

TEST(VatRates, CheckAsksOnlyWhenStoredRatesDifferAndCorrectsOnYes) {
    TempFolder ledger;
    create_accounting_values_table(ledger.path());
    write_accounting_value(QStringLiteral("dphs1"), QStringLiteral("21,00"), ledger.path());
    write_accounting_value(QStringLiteral("dphs2"), QStringLiteral("15"), ledger.path());
    write_accounting_value(QStringLiteral("dphs3"), QStringLiteral("10,00"), ledger.path());
    QStringList questions;
    auto yes = [&](const QString& q) { return questions << q, true; };

    EXPECT_FALSE(check_vat_rates(2020, yes, ledger.path()));
    EXPECT_TRUE(questions.isEmpty());

    const auto corrected = check_vat_rates(2024, yes, ledger.path());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Pro rok 2024 jsou nesprávně nastaveny sazby DPH.")));
    ASSERT_TRUE(corrected);
    EXPECT_EQ(*corrected, (VatRateSet{21, 12, 0}));
    EXPECT_EQ(read_accounting_value(QStringLiteral("dphs2"), QString(), ledger.path()), QStringLiteral("12,00"));
    EXPECT_EQ(read_accounting_value(QStringLiteral("dphs3"), QString(), ledger.path()), QStringLiteral("0,00"));

    EXPECT_FALSE(check_vat_rates(1990, [](const QString&) { return false; }, ledger.path()));
    EXPECT_EQ(read_accounting_value(QStringLiteral("dphs1"), QString(), ledger.path()), QStringLiteral("21,00"));
}

TEST(VatRates, AStoredRateThatIsNotANumberReadsAsTheDefault) {
    TempFolder ledger;
    create_accounting_values_table(ledger.path());
    // written by an older program that did not check
    {
        store::Database db(ledger.path());
        db.exec(QStringLiteral("INSERT INTO Hodnoty (Nazev, Hodnota) VALUES ('dphs1', 'xx')"));
    }
    EXPECT_EQ(read_vat_rates({21, 15, 10}, ledger.path()), (VatRateSet{21, 15, 10}));
    int asked = 0;
    check_vat_rates(2020, [&](const QString&) { return ++asked, false; }, ledger.path());
    EXPECT_EQ(asked, 1);
}
