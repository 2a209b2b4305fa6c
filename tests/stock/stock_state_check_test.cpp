#include "stock/core/check/stock_state_check.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

void movement(store::Database& db, const QString& nomenclature, int store, int day, double quantity, double value,
              double state_quantity, double state_value) {
    db.insert(movements_table, {{"Nomenklatura", nomenclature}, {"mat_sk", 5}, {"sklad", store}, {"pohyb", 10},
                                {"datum", QVariant::fromValue(DateValue::fromYmd(2026, 3, day))},
                                {"mnozstvi", quantity}, {"celkem_Kc", value}, {"stav_mno", state_quantity},
                                {"stav_Kc", state_value}});
}

QStringList listed(const QList<CheckedItem>& items) {
    QStringList out;
    for (const CheckedItem& i : items)
        out << QStringLiteral("%1/%2/%3 %4").arg(i.key.nomenclature).arg(i.key.group).arg(i.key.store).arg(chain_state_text(i.state));
    return out;
}

} // namespace

TEST(StockStateCheck, FindsAPlantedBreakAndRebuildsTheChain) {
    test::StockFolder f;
    movement(f.db, "A", 1, 1, 10, 100, 10, 100);
    movement(f.db, "A", 1, 2, -3, -30, 7, 70);
    movement(f.db, "A", 1, 3, 5, 60, 13, 130);  // planted: should be 12 and 130
    movement(f.db, "A", 1, 4, -2, -20, 10, 110);
    movement(f.db, "B", 1, 1, 1, 1, 1, 1);  // the last item is judged too
    movement(f.db, "B", 1, 2, 1, 1, 2, 2.01);
    EXPECT_EQ(listed(check_stock_states(f.db, false)), (QStringList{"A/5/1 chyba", "B/5/1 chyba"}));

    const StockItemKey a{"A", 5, 1};
    const OpeningState opening = opening_state(item_movements(f.db, a));
    EXPECT_DOUBLE_EQ(opening.quantity, 0);
    EXPECT_DOUBLE_EQ(opening.value, 0);
    rebuild_item_states(f.db, a, opening);
    QList<std::pair<double, double>> states;
    for (const ItemMovement& m : item_movements(f.db, a)) states << std::pair{m.stateQuantity, m.stateValue};
    EXPECT_EQ(states, (QList<std::pair<double, double>>{{10, 100}, {7, 70}, {12, 130}, {10, 110}}));
    EXPECT_EQ(listed(check_stock_states(f.db, true)), (QStringList{"A/5/1 ...", "B/5/1 chyba"}));
}

TEST(StockStateCheck, ComparesToFourAndTwoDecimalsAndKeepsStoresApart) {
    test::StockFolder f;
    movement(f.db, "Q", 1, 1, 1, 1, 1, 1);
    movement(f.db, "Q", 1, 2, 1, 1, 2.00004, 2.004);  // sound after rounding
    movement(f.db, "R", 1, 1, 1, 1, 1, 1);
    movement(f.db, "R", 1, 2, 1, 1, 2.0001, 2);  // broken by 0.0001
    // The same number and group in two stores: two sound chains, not one broken one.
    movement(f.db, "S", 1, 1, 5, 50, 5, 50);
    movement(f.db, "S", 2, 2, 3, 30, 3, 30);
    movement(f.db, "S", 1, 3, -1, -10, 4, 40);
    EXPECT_EQ(listed(check_stock_states(f.db, true)),
              (QStringList{"Q/5/1 ...", "R/5/1 chyba", "S/5/1 ...", "S/5/2 ..."}));
    correct_movement_state(f.db, item_movements(f.db, {"R", 5, 1}).last().id, 2, 2);
    EXPECT_TRUE(check_stock_states(f.db, false).isEmpty());
}
