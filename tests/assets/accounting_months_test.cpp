#include "assets/core/depreciation/accounting_months.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

constexpr int this_year = 2026;

std::array<double, 12> month_runs(std::initializer_list<std::pair<int, double>> runs) {
    std::array<double, 12> months{};
    int month = 0;
    for (auto [count, amount] : runs)
        for (int i = 0; i < count; ++i) months[month++] = amount;
    return months;
}

AccountingBasis asset_of(double price, double percent, int placed_year, int placed_month = 1) {
    AccountingBasis basis;
    basis.name = QStringLiteral("Traktor");
    basis.price = price;
    basis.annual_percent = percent;
    basis.holding = {this_year, placed_year, placed_month, std::nullopt};
    return basis;
}

AccountingMonths computed(const AccountingBasis& basis) {
    AccountingMonths months;
    recompute_accounting_months(basis, months);
    return months;
}

} // namespace

TEST(AssetAccountingMonths, DepreciateFromTheMonthAfterPlacing) {
    struct Case {
        const char* name;
        AccountingBasis basis;
        std::array<double, 12> prices, depreciation;
    } const cases[] = {
        {"placed in an earlier year", asset_of(100000, 10, 2019, 6), month_runs({{12, 100000}}),
         month_runs({{11, 834}, {1, 826}})},
        {"placed in April", asset_of(100000, 10, this_year, 4), month_runs({{3, 0}, {9, 100000}}),
         month_runs({{4, 0}, {7, 834}, {1, 829}})},
        {"placed in December", asset_of(100000, 10, this_year, 12), month_runs({{11, 0}, {1, 100000}}), {}},
        {"rate 0", asset_of(50000, 0, 2020), month_runs({{12, 50000}}), {}},
    };
    for (const Case& c : cases) {
        const AccountingMonths months = computed(c.basis);
        EXPECT_EQ(months.prices, c.prices) << c.name;
        EXPECT_EQ(months.depreciation, c.depreciation) << c.name;
    }
}

TEST(AssetAccountingMonths, ExclamationMarksAndDisposalKeepWhatIsTyped) {
    AccountingBasis basis = asset_of(100000, 10, 2020);
    AccountingMonths typed;
    typed.prices.fill(7);
    typed.depreciation.fill(3);

    basis.name = QStringLiteral("Budova !!! dle znalce");
    AccountingMonths months = typed;
    recompute_accounting_months(basis, months);
    EXPECT_EQ(months.prices, typed.prices);
    EXPECT_EQ(months.depreciation, typed.depreciation);

    basis.name = QStringLiteral("Budova");
    basis.holding.disposal_month = 5;
    months = typed;
    recompute_accounting_months(basis, months);
    EXPECT_EQ(months.prices, month_runs({{4, 7}, {8, 0}}));
    EXPECT_EQ(months.depreciation, month_runs({{4, 3}, {8, 0}}));

    basis.holding.disposal_month = 0;
    months = typed;
    recompute_accounting_months(basis, months);
    EXPECT_EQ(months.depreciation, (std::array<double, 12>{}));
}

TEST(AssetAccountingMonths, ATypedPriceCarriesForwardAndStaysThroughRecomputing) {
    const AccountingBasis basis = asset_of(100000, 10, 2020);
    AccountingMonths months = computed(basis);
    enter_month_price(months, 7, 120000, basis.annual_percent);
    EXPECT_EQ(months.prices, month_runs({{6, 100000}, {6, 120000}}));
    EXPECT_EQ(months.depreciation, month_runs({{6, 834}, {6, 1000}}));
    // From now on every month is depreciated from its own price, without the year's spread.
    recompute_accounting_months(basis, months);
    EXPECT_EQ(months.prices, month_runs({{6, 100000}, {6, 120000}}));
    EXPECT_EQ(months.depreciation, month_runs({{6, 834}, {6, 1000}}));
}

TEST(AssetAccountingMonths, OverDepreciationIsFoundWithinTheTolerance) {
    const AssetHolding holding{this_year, 2020, 1, std::nullopt};
    AccountingMonths months;
    months.prices.fill(1000);
    months.depreciation = month_runs({{3, 100}});
    EXPECT_EQ(first_over_depreciated_month(holding, 700.0005, months), std::nullopt) << "equal within 0.001";
    EXPECT_EQ(first_over_depreciated_month(holding, 701, months), 3);
    EXPECT_EQ(first_over_depreciated_month(holding, 901, months), 1);
    EXPECT_EQ(over_depreciation_message(3), QStringLiteral("POZOR: dochází k přeodepsání v měsíci 3 - opravte !!!"));
    // A month the asset is no longer held in is not judged.
    const AssetHolding disposed{this_year, 2020, 1, 3};
    EXPECT_EQ(first_over_depreciated_month(disposed, 701, months), std::nullopt);
}
