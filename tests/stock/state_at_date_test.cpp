/*
 * Checks that a card's state at an earlier month or day can be had from its current state and the
 * movements after that cutoff. The fixture records receipts and issues through the normal entry
 * and keeps copies of the cards as they were before. The expected state is reached from the other
 * side, by adding the movements up to the cutoff to the opening state. Both ways must meet for
 * each card at each cutoff.
 */
#include "stock/core/prints/state_at_date.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace morvel;
using namespace morvel::stock;

namespace {

// The cutoff goes to the code under test, while counts states the same limit independently for the
// recomputation; the two must be changed together.
struct Cut {
    const char* name;
    StateCutoff cutoff;
    bool (*counts)(int month, const DateValue& date);  // the movements that make up the state
};

// Two cards of one stock number in two stores, and a third one, each with an opening state,
// moved by receipts and issues over three months as the entry writes them.
struct MovedStore : test::StockFolder {
    std::vector<StockCard> cards;

    // The cards vector is not refreshed after the movements, so it stays the opening state that
    // the tests start from. Moving the third card to store 2 gives stock number A two cards, which
    // must not be mixed up.
    MovedStore() {
        cards = {card("A", 10, 250, 25), card("B", 0, 0, 0), card("A", 4, 40, 10)};
        cards[2].store = 2;
        update_card(db, cards[2]);
        // The moves are in date order. Issues carry a price of 0 here because issue() is called
        // with the quantity alone.
        const struct {
            int card, month, day;
            double quantity, price;
            bool issue;
        } moves[] = {{0, 1, 5, 5, 31.17, false}, {1, 1, 20, 3, 7.5, false}, {0, 2, 1, 4, 0, true},
                     {2, 2, 14, 2, 0, true},     {0, 2, 28, 1.5, 40.01, false}, {1, 3, 1, 3, 0, true},
                     {0, 3, 3, 11.5, 0, true},   {2, 3, 3, 6, 12.34, false}, {0, 3, 31, 2, 19.99, false}};
        for (const auto& m : moves) {
            MovementRequest r = m.issue ? issue(m.quantity) : receipt(m.quantity, m.price);
            r.month = m.month;
            r.date = DateValue::fromYmd(2026, m.month, m.day);
            record_movement(db, control, cards[size_t(m.card)].id, r);
        }
    }

    // The opening state plus the card's movements that `counts`, summed from the table.
    CardState recomputed(const StockCard& opening, bool (*counts)(int, const DateValue&)) {
        // The price stays 0 and is not compared; the test divides value by quantity instead.
        // Issues are stored with negative amounts, so a plain sum is enough.
        CardState s{opening.quantity, 0, opening.value};
        store::Query q = db.query(QStringLiteral("SELECT ucetni_obdobi, datum, mnozstvi, celkem_Kc FROM Pohyby "
                                                 "WHERE sklad = ? AND Nomenklatura = ?"),
                                  {opening.store, opening.nomenclature});
        while (q.next()) {
            if (!counts(q.value(0).toInt(), DateValue::fromIso(q.value(1).toString()))) continue;
            s.quantity += q.value(2).toDouble();
            s.value += q.value(3).toDouble();
        }
        return s;
    }
};

} // namespace

TEST(StateAtDate, EqualsTheCardsRecomputedFromTheirMovementsUpToTheCutoff) {
    MovedStore f;
    const std::vector<StockCard> opening = f.cards;
    std::vector<StockCard> now;
    // The cards are read again because recording the movements changed the database, not the
    // copies.
    for (const StockCard& c : opening) now.push_back(*read_card(f.db, c.id));

    const Cut cuts[] = {
        {"end of January", {1, {}}, [](int month, const DateValue&) { return month <= 1; }},
        {"end of February", {2, {}}, [](int month, const DateValue&) { return month <= 2; }},
        {"end of the last month moved", {3, {}}, [](int, const DateValue&) { return true; }},
        {"the day of a movement keeps it", {{}, DateValue::fromYmd(2026, 2, 14)},
         [](int, const DateValue& d) { return d <= DateValue::fromYmd(2026, 2, 14); }},
        {"the day before a movement", {{}, DateValue::fromYmd(2026, 3, 2)},
         [](int, const DateValue& d) { return d <= DateValue::fromYmd(2026, 3, 2); }},
        {"before the year", {{}, DateValue::fromYmd(2025, 12, 31)}, [](int, const DateValue&) { return false; }},
    };
    for (const Cut& cut : cuts) {
        const LaterMovements later = LaterMovements::read(f.db, cut.cutoff);
        for (size_t i = 0; i < now.size(); ++i) {
            const StockCard& c = now[i];
            // For card A of store 1 on 2 March the current quantity is 3. Taking back the later
            // -11.5 and +2 gives 12.5, the same as 10 + 5 - 4 + 1.5 from the opening.
            const CardState at = later.state_of(c.store, c.group, c.nomenclature, {c.quantity, c.stockPrice, c.value});
            const CardState expected = f.recomputed(opening[i], cut.counts);
            EXPECT_NEAR(at.quantity, expected.quantity, 1e-9) << cut.name << " card " << i;
            EXPECT_NEAR(at.value, expected.value, 1e-9) << cut.name << " card " << i;
            // An empty card has no value per unit, so its price is left to the next test.
            if (std::abs(expected.quantity) > 0.0001) {
                EXPECT_NEAR(at.price, expected.value / expected.quantity, 1e-9);
            }
        }
    }
}

TEST(StateAtDate, AnEmptiedCardKeepsItsOwnPriceAndTheCurrentStateIsTheCard) {
    MovedStore f;
    const StockCard b = *read_card(f.db, f.cards[1].id);  // received in January, emptied in March
    ASSERT_NEAR(b.quantity, 0, 1e-9);
    // 12.5 differs from the 7.5 the card was received at, so it can only come from the state
    // passed in.
    const CardState now{b.quantity, 12.5, b.value};
    const CardState before = LaterMovements::read(f.db, {{}, DateValue::fromYmd(2026, 1, 4)}).state_of(1, 5, "B", now);
    EXPECT_DOUBLE_EQ(before.price, 12.5);  // nothing on the card yet: no value per unit to take
    EXPECT_DOUBLE_EQ(before.quantity, 0);

    const CardState current = LaterMovements().state_of(1, 5, "B", now);
    EXPECT_DOUBLE_EQ(current.price, 12.5);
    // Card A has movements, yet with an empty cutoff none of them counts as later.
    EXPECT_DOUBLE_EQ(LaterMovements::read(f.db, {}).value_after(1, 5, "A"), 0);
}
