#include "shared/core/amounts.h"
#include "stock/core/valuation/moving_average.h"
#include "stock_fixture.h"

#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

// The card recomputed from its movements alone: the sums of their quantities and values.
struct FromScratch {
    double quantity;
    double value;
};

FromScratch recompute(store::Database& db, const QString& nomenclature) {
    AmountSum quantity, value;
    store::Query q = db.query("SELECT mnozstvi, celkem_Kc FROM Pohyby WHERE Nomenklatura = ? ORDER BY Pocitadlo",
                              {nomenclature});
    while (q.next()) {
        quantity.add(q.value(0).toDouble());
        value.add(q.value(1).toDouble());
    }
    return {quantity.value(), value.value()};
}

struct Step {
    const char* what;
    double startQuantity, startValue, startPrice;
    bool issue;
    double q, price;
    std::optional<double> typedTotal;
    double storedTotal, endQuantity, endValue, endPrice;
};

} // namespace

// Each case starts a card, writes one movement and checks the movement and the card against the
// state recomputed from the movements (an opening receipt stands for the starting state).
TEST(MovingAverage, TableOfMovementsMatchesARecomputationFromScratch) {
    const Step steps[] = {
        {"receipt on an empty card", 0, 0, 0, false, 4, 2.5, {}, 10.00, 4, 10.00, 2.50},
        {"receipt with the total typed", 0, 0, 0, false, 3, 0, 10.0, 10.00, 3, 10.00, 3.33},
        {"receipt at another price moves the average", 10, 100, 10, false, 5, 13, {}, 65.00, 15, 165.00, 11.00},
        {"issue at the stock price", 10, 100, 10, true, 4, 0, {}, -40.00, 6, 60.00, 10.00},
        {"issue that empties the card takes the rest", 3, 10, 3.33, true, 3, 0, {}, -10.00, 0, 0, 3.33},
        {"issue whose value ends in half a haller", 10, 0.30, 0.03, true, 1.5, 0, {}, -0.05, 8.5, 0.25, 0.03},
        {"issue below zero", 2, 20, 10, true, 5, 0, {}, -50.00, -3, -30.00, 10.00},
        {"receipt that brings a negative card to zero", -2, -20, 10, false, 2, 12, {}, 20.00, 0, 0, 10.00},
        {"return to the supplier", 10, 100, 10, false, -2, 10, {}, -20.00, 8, 80.00, 10.00},
        {"customer return as a negative issue", 6, 60, 10, true, -1, 0, {}, 10.00, 7, 70.00, 10.00},
        {"receipt with a blank total keeps the value", 5, 50, 10, false, 5, 0, std::nullopt, 0, 10, 50.00, 5.00},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        test::StockFolder f;
        StockCard card = f.card("X", 0, 0, 0);
        if (s.startQuantity != 0 || s.startValue != 0) {
            MovementRequest opening = test::StockFolder::receipt(s.startQuantity, 0);
            opening.mode = TotalMode::Typed;
            opening.typedTotal = s.startValue;
            record_movement(f.db, f.control, card.id, opening);
        }
        card = *read_card(f.db, card.id);
        card.stockPrice = s.startPrice;
        update_card(f.db, card);

        MovementRequest r = s.issue ? test::StockFolder::issue(s.q) : test::StockFolder::receipt(s.q, s.price);
        if (s.typedTotal || std::string(s.what).find("blank") != std::string::npos) {
            r.mode = TotalMode::Typed;
            r.typedTotal = s.typedTotal;
        }
        const WrittenMovement w = record_movement(f.db, f.control, card.id, r);
        const StockCard after = *read_card(f.db, card.id);
        const FromScratch scratch = recompute(f.db, "X");

        EXPECT_DOUBLE_EQ(f.db.scalar("SELECT COALESCE(celkem_Kc, 0) FROM Pohyby WHERE Pocitadlo = ?", {w.movementId}).toDouble(),
                         s.storedTotal);
        EXPECT_DOUBLE_EQ(after.quantity, s.endQuantity);
        EXPECT_DOUBLE_EQ(after.value, s.endValue);
        EXPECT_DOUBLE_EQ(after.stockPrice, s.endPrice);
        EXPECT_DOUBLE_EQ(after.quantity, scratch.quantity);
        EXPECT_DOUBLE_EQ(after.value, scratch.value);
        EXPECT_DOUBLE_EQ(f.db.scalar("SELECT stav_Kc FROM Pohyby WHERE Pocitadlo = ?", {w.movementId}).toDouble(), after.value);
    }
}

TEST(MovingAverage, IssueIsStoredNegativeAtTheStockPrice) {
    test::StockFolder f;
    StockCard card = f.card("A1");
    record_movement(f.db, f.control, card.id, test::StockFolder::receipt(5, 10));
    record_movement(f.db, f.control, card.id, test::StockFolder::issue(2));
    store::Query q = f.db.query("SELECT mnozstvi, cena, celkem_Kc, stav_mno, stav_Kc, polozka_ucetnictvi FROM Pohyby "
                                "WHERE pohyb = 60");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), -2);
    EXPECT_EQ(q.value(1).toDouble(), 10);
    EXPECT_EQ(q.value(2).toDouble(), -20);
    EXPECT_EQ(q.value(3).toDouble(), 3);
    EXPECT_EQ(q.value(4).toDouble(), 30);
    EXPECT_EQ(q.value(5).toInt(), 0);
    const StockCard after = *read_card(f.db, card.id);
    EXPECT_EQ(after.lastIssueCode, 60);
    EXPECT_EQ(after.lastReceiptCode, 10);
    EXPECT_EQ(after.lastIssueDate, DateValue::fromYmd(2026, 3, 10));
}

// Many random receipts and issues over a few cards stay exact to the haller against the sums of
// their movements, and each card's price is its value over its quantity.
TEST(MovingAverage, LongRandomRunStaysExactToTheHaller) {
    test::StockFolder f;
    std::vector<StockCard> cards;
    for (int i = 0; i < 5; ++i) cards.push_back(f.card(QStringLiteral("K%1").arg(i)));
    QRandomGenerator random(20260317);
    f.db.transaction([&] {
        for (int i = 0; i < 3000; ++i) {
            const StockCard& card = cards[random.bounded(5)];
            const double q = random.bounded(1, 20000) / 1000.0;
            if (random.bounded(3) == 0)
                append_movement(f.db, f.control, card.id, test::StockFolder::issue(q));
            else
                append_movement(f.db, f.control, card.id, test::StockFolder::receipt(q, random.bounded(1, 99999) / 1000.0));
        }
    });
    for (const StockCard& card : cards) {
        const StockCard after = *read_card(f.db, card.id);
        const FromScratch scratch = recompute(f.db, card.nomenclature);
        EXPECT_EQ(QString::number(after.value, 'f', 2), QString::number(scratch.value, 'f', 2));
        EXPECT_NEAR(after.value, scratch.value, 1e-6);
        EXPECT_NEAR(after.quantity, scratch.quantity, 1e-6);
        if (std::abs(after.value) > 0.001) {
            EXPECT_DOUBLE_EQ(after.stockPrice, to_cents(after.value / after.quantity));
        }
    }
}

TEST(MovingAverage, ReceiptRecomputesPriceLevelsAndIssueLeavesThem) {
    test::StockFolder f;
    StockCard card = f.card("P");
    card.vatPercent = 21;
    card.levels[0].markupPercent = 20;
    card.levels[1].priceNet = 30;
    update_card(f.db, card);
    record_movement(f.db, f.control, card.id, test::StockFolder::receipt(1, 12.34));
    StockCard after = *read_card(f.db, card.id);
    EXPECT_DOUBLE_EQ(after.levels[0].markup, 2.47);
    EXPECT_DOUBLE_EQ(after.levels[0].priceNet, 14.81);
    EXPECT_DOUBLE_EQ(after.levels[0].vat, 3.11);
    EXPECT_DOUBLE_EQ(after.levels[0].priceGross, 17.92);
    EXPECT_DOUBLE_EQ(after.levels[1].priceNet, 30);
    EXPECT_DOUBLE_EQ(after.levels[1].markup, 17.66);
    EXPECT_EQ(after.levels[2], PriceLevel{});

    const auto before_issue = after.levels;
    record_movement(f.db, f.control, card.id, test::StockFolder::issue(1));
    EXPECT_EQ(read_card(f.db, card.id)->levels, before_issue);
}
