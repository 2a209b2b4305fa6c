#include "assets/core/depreciation/asset_tax_depreciation.h"
#include "assets/core/depreciation/tax_rate_hint.h"

#include <gtest/gtest.h>

using namespace morvel::assets;

namespace {

constexpr int tax_year = 2026;

AssetTaxBasis tax_card(double entry_price, int group, int placed_year = tax_year) {
    AssetTaxBasis basis;
    basis.entry_price = entry_price;
    basis.group = group;
    basis.placed_year = placed_year;
    basis.accounting_year = tax_year;
    return basis;
}

AssetTaxBasis straight(AssetTaxBasis basis, double percent) {
    basis.percent = percent;
    return basis;
}

AssetTaxBasis accelerated(AssetTaxBasis basis, int year, double accumulated = 0) {
    basis.accelerated_year = year;
    basis.accumulated = accumulated;
    return basis;
}

template <typename Change>
AssetTaxBasis with(AssetTaxBasis basis, Change change) {
    change(basis);
    return basis;
}

} // namespace

TEST(AssetTaxDepreciation, ComputesTheYearOfEveryMethod) {
    const auto disposed = [](AssetTaxBasis& b) { b.disposal_entered = true; };
    const auto increased = [](AssetTaxBasis& b) { b.increase_year = tax_year; };
    const auto contributed = [](AssetTaxBasis& b) { b.first_note_line = QStringLiteral("vklad 2026 od společníka"); };
    const auto follows = [](AssetTaxBasis& b) {
        b.follows_accounting = true;
        b.accounting_depreciation.fill(1000);
    };
    struct Case {
        const char* name;
        AssetTaxBasis basis;
        double expected;
    } const cases[] = {
        {"straight line, first year", straight(tax_card(100000, 2), 11), 11000},
        {"straight line above the remainder", with(straight(tax_card(100000, 2, 2020), 22.25),
                                                   [](AssetTaxBasis& b) { b.accumulated = 90000; }), 10000},
        {"straight line, written off", with(straight(tax_card(100000, 2, 2020), 22.25),
                                            [](AssetTaxBasis& b) { b.accumulated = 100000; }), 0},
        {"accelerated, year 1", accelerated(tax_card(100000, 2), 1), 20000},
        {"accelerated, year 2", accelerated(tax_card(100000, 2, 2025), 2, 20000), 32000},
        {"accelerated, year 7 past the group", accelerated(tax_card(100000, 2, 2020), 7, 97000), 3000},
        {"accelerated after an increase", with(accelerated(tax_card(100000, 2, 2024), 1, 40000), increased), 24000},
        {"accelerated, disposed of", with(accelerated(tax_card(100000, 2), 1), disposed), 10000},
        {"half not rounded", with(straight(tax_card(110010, 2), 10), contributed), 5500.5},
        {"contribution of another year", with(straight(tax_card(100000, 2, 2025), 11),
                                              [](AssetTaxBasis& b) { b.first_note_line = QStringLiteral("VKLAD 2026"); }),
         11000},
        // Placed in 2025 as a contribution: halved then, the whole further-year rate in 2026.
        {"contribution, the year after", with(straight(tax_card(100000, 2, 2025), 22.25),
                                               [](AssetTaxBasis& b) { b.first_note_line = QStringLiteral("VKLAD 2025"); }),
         22250},
        {"contribution, accelerated the year after",
         with(accelerated(tax_card(100000, 2, 2025), 2, 10000),
              [](AssetTaxBasis& b) { b.first_note_line = QStringLiteral("VKLAD 2025"); }),
         36000},
        {"contribution in its own year", with(straight(tax_card(100000, 2), 11),
                                               [](AssetTaxBasis& b) { b.first_note_line = QStringLiteral("VKLAD 2026"); }),
         5500},
        {"group 7 accelerated", accelerated(tax_card(100000, 7), 1), 0},
        {"equal to accounting, never halved", with(with(straight(tax_card(100000, 0), 99), follows), disposed), 12000},
        {"equal to accounting, capped", with(with(straight(tax_card(100000, 0), 99), follows),
                                             [](AssetTaxBasis& b) { b.accumulated = 95000; }), 5000},
    };
    for (const Case& c : cases) EXPECT_EQ(annual_asset_tax_depreciation(c.basis), c.expected) << c.name;
}

TEST(AssetTaxDepreciation, AnEmptyEntryPriceKeepsTheStoredYearUpToTheRemainder) {
    AssetTaxBasis basis = straight(tax_card(0, 2), 11);
    basis.entry_price.reset();
    basis.stored = 5000;
    EXPECT_EQ(annual_asset_tax_depreciation(basis), 0) << "nothing left to depreciate";
    basis.increase = 8000;
    EXPECT_EQ(annual_asset_tax_depreciation(basis), 5000);
}

TEST(AssetTaxDepreciation, RecognisesAnIncreasedPriceAndAContribution) {
    AssetTaxBasis basis = tax_card(100000, 2, 2020);
    EXPECT_FALSE(tax_price_increased(basis));
    basis.increase = 5000;
    EXPECT_TRUE(tax_price_increased(basis)) << "an increase of an asset from an earlier year";
    basis.placed_year = tax_year;
    EXPECT_FALSE(tax_price_increased(basis)) << "an increase in the year of placing is part of the price";
    basis.increase_year = 2024;
    EXPECT_TRUE(tax_price_increased(basis));

    EXPECT_TRUE(is_contribution_in_kind(QStringLiteral("Vklad:2026"), 2026));
    EXPECT_FALSE(is_contribution_in_kind(QStringLiteral("VKLAD 2025"), 2026));
    EXPECT_FALSE(is_contribution_in_kind(QStringLiteral("VKLA 2026"), 2026));
}

TEST(AssetTaxRateHint, NamesTheLawsRateWhenTheEnteredOneDiffers) {
    const auto raised = [](AssetTaxBasis& b) { b.increase = 10000; };
    const auto follows = [](AssetTaxBasis& b) { b.follows_accounting = true; };
    struct Case {
        const char* name;
        AssetTaxBasis basis;
        QString hint;
    } const cases[] = {
        {"first year at the law's rate", straight(tax_card(100000, 2), 11), {}},
        {"first year below it", straight(tax_card(100000, 2), 10), QStringLiteral("(11)")},
        {"further year at the law's rate", straight(tax_card(100000, 2, 2020), 22.25), {}},
        {"further year below it", straight(tax_card(100000, 2, 2020), 20), QStringLiteral("(22,25)")},
        {"increased price", with(straight(tax_card(100000, 2, 2020), 22.25), raised), QStringLiteral("(20)")},
        {"increased price at its rate", with(straight(tax_card(100000, 1, 2020), 33.3), raised), {}},
        {"increased in the year of placing", with(straight(tax_card(100000, 1), 25),
                                                  [](AssetTaxBasis& b) { b.increase_year = tax_year; }),
         QStringLiteral("(33,3)")},
        {"group without rates", straight(tax_card(100000, 8), 10), QStringLiteral("(\?\?\?)")},
        {"tax follows accounting", with(straight(tax_card(100000, 0), 99), follows), QStringLiteral("D=Ú")},
        {"accelerated", accelerated(tax_card(100000, 2), 1), {}},
        {"written off", with(straight(tax_card(100000, 2, 2020), 10), [](AssetTaxBasis& b) { b.accumulated = 100000; }),
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tax_rate_hint(c.basis, true, true), c.hint) << c.name;
    EXPECT_EQ(tax_rate_hint(straight(tax_card(100000, 2), 10), false, true), QString()) << "tax values not tracked";
    EXPECT_EQ(tax_rate_hint(straight(tax_card(100000, 2), 10), true, false), QString()) << "no group entered";
}

// A rate above the law's (§ 31(1) of the income tax act) is questioned for the asset's year:
// first year, further years, after an increase; the law's rate and below it are not.
TEST(AssetTaxRateHint, AskesBeforeARateAboveTheLawsIsSaved) {
    const auto raised = [](AssetTaxBasis& b) { b.increase = 10000; };
    struct Case {
        const char* name;
        AssetTaxBasis basis;
        QString question;
    } const cases[] = {
        {"first year above", straight(tax_card(100000, 2), 20), QStringLiteral("Sazba 20 % je vyšší než zákonná 11 %. Uložit?")},
        {"first year at the law's", straight(tax_card(100000, 2), 11), {}},
        {"first year below", straight(tax_card(100000, 2), 10), {}},
        {"further year above", straight(tax_card(100000, 2, 2020), 25),
         QStringLiteral("Sazba 25 % je vyšší než zákonná 22,25 %. Uložit?")},
        {"further year at the law's", straight(tax_card(100000, 2, 2020), 22.25), {}},
        {"after an increase above", with(straight(tax_card(100000, 2, 2020), 22.25), raised),
         QStringLiteral("Sazba 22,25 % je vyšší než zákonná 20 %. Uložit?")},
        {"accelerated", accelerated(tax_card(100000, 2), 1), {}},
        {"group without rates", straight(tax_card(100000, 0), 99), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tax_rate_above_law_question(c.basis), c.question) << c.name;
}
