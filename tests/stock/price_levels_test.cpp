/*
 * Checks how one typed figure (percentage, net, gross or mark-up) is worked out into the remaining
 * figures of a price level, and how a level moves when a receipt changes the stock price. A level
 * is written as percentage, mark-up, net price, VAT and gross price, so net is the stock price
 * plus mark-up and gross is net plus VAT.
 */
#include "stock/core/valuation/price_levels.h"

#include <gtest/gtest.h>

using namespace morvel::stock;

TEST(PriceLevels, EachTypedPriceGivesTheOthersOfItsLevel) {
    struct Case {
        const char* what;
        PriceLevel got;
        PriceLevel expected;
    };
    // VAT taken out of a gross price goes up to whole tenths: 100 * 21 / 121 = 17.36 becomes
    // 17.40, which leaves 82.60 net.
    const Case cases[] = {
        {"percentage over the stock price", level_from_percent(25, 100, 21), {25, 25.00, 125.00, 26.25, 151.25}},
        {"gross price at 21 %", level_from_gross(121, 100, 21), {0, 0.00, 100.00, 21.00, 121.00}},
        {"gross price whose VAT rounds up to tenths", level_from_gross(100, 50, 21), {0, 32.60, 82.60, 17.40, 100.00}},
        {"gross price at 15 %", level_from_gross(121, 100, 15), {0, 5.20, 105.20, 15.80, 121.00}},
        {"net price, the mark-up follows", level_from_net(14.81, 12.34, 21), {0, 2.47, 14.81, 3.11, 17.92}},
        {"mark-up in crowns", level_from_markup(2.5, 10, 15), {0, 2.50, 12.50, 1.88, 14.38}},
        {"VAT percentage changed", level_with_vat_rate({0, 5, 100, 21, 121}, 15), {0, 5, 100, 15, 115}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.got.markup, c.expected.markup);
        EXPECT_DOUBLE_EQ(c.got.priceNet, c.expected.priceNet);
        EXPECT_DOUBLE_EQ(c.got.vat, c.expected.vat);
        EXPECT_DOUBLE_EQ(c.got.priceGross, c.expected.priceGross);
    }
}

// Percent times crowns is already an amount in cents, so the rounding applies to the product
// itself.
TEST(PriceLevels, PercentRoundsTheProductTiesToEven) {
    EXPECT_DOUBLE_EQ(percent_in_cents(25, 0.1), 0.02);  // 2.5 -> 2
    EXPECT_DOUBLE_EQ(percent_in_cents(35, 0.1), 0.04);  // 3.5 -> 4
    EXPECT_DOUBLE_EQ(vat_in_gross(121, 21), 21.0);      // exactly whole tenths stay
}

// The fixed net price of 30 stays and its mark-up becomes 30 - 12.34 = 17.66, while an empty level
// must not turn into a price.
TEST(PriceLevels, AfterAReceiptPercentLevelsFollowAndFixedPricesStay) {
    const PriceLevel percent{20, 1, 6, 1.26, 7.26};
    const PriceLevel fixed{0, 1, 30, 6.30, 36.30};
    const PriceLevel empty{};
    EXPECT_EQ(level_after_receipt(percent, 12.34, 21), (PriceLevel{20, 2.47, 14.81, 3.11, 17.92}));
    EXPECT_EQ(level_after_receipt(fixed, 12.34, 21), (PriceLevel{0, 17.66, 30, 6.30, 36.30}));
    EXPECT_EQ(level_after_receipt(empty, 12.34, 21), empty);
}
