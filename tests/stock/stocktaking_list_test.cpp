#include "stock/core/code_lists/stock_code_lists.h"
#include "stock/core/prints/stocktaking_list.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

struct Listed : test::StockFolder {
    Listed() {
        MaterialGroup g;
        g.number = 3;
        g.name = QStringLiteral("Krmiva");
        save_group(db, g);
        const struct {
            int store, group;
            const char* number;
            double quantity, value, price;
        } cards[] = {{1, 3, "K2", 2.125, 20, 9.4117647}, {1, 3, "K1", -2, -10, 5}, {1, 12, "H1", 1, 7, 7},
                     {1, 3, "K0", 0.0005, 0, 0},         {2, 3, "K3", 1, 1, 1},   {2, 5, "P1", 4, 40, 10}};
        for (const auto& c : cards) {
            StockCard s = card(QString::fromLatin1(c.number), c.quantity, c.value, c.price);
            s.store = c.store;
            s.group = c.group;
            update_card(db, s);
        }
    }
    QStringList lines(const StocktakingRequest& r) {
        const PrintLines p = stocktaking_lines(db, r);
        QStringList out;
        for (int i = 0; i < p.size(); ++i) {
            const QString caption = p.cell(i, "popis").toString();
            if (!caption.isEmpty())
                out << (p.cell(i, "soucet").isNull() ? caption : caption + ' ' + QString::number(p.cell(i, "soucet").toDouble()));
            else
                out << p.cell(i, "poradi").toString() + ' ' + p.cell(i, "nomenklatura").toString();
        }
        return out;
    }
};

} // namespace

TEST(StocktakingList, ListsCardsWithAQuantityByStoreAndGroupWithRunningNumbers) {
    Listed f;
    StocktakingRequest r;
    r.placeAndDay = "V Lhotě dne 31.12.2026";
    r.groups[0] = "3";
    r.groups[4] = "12";
    EXPECT_EQ(f.lines(r), (QStringList{"SKLAD  1", "MATERIÁLOVÁ  SKUPINA  3 :    Krmiva", "1. K1", "2. K2",
                                       "Součet za materiálovou skupinu: 10", "MATERIÁLOVÁ  SKUPINA  12 :  neznámá materiálová skupina",
                                       "3. H1", "Součet za materiálovou skupinu: 7", "SOUČET  ZA  SKLAD: 17", "SKLAD  2",
                                       "MATERIÁLOVÁ  SKUPINA  3 :    Krmiva", "4. K3", "Součet za materiálovou skupinu: 1",
                                       "SOUČET  ZA  SKLAD: 1"}));
    const PrintLines all = stocktaking_lines(f.db, r);
    EXPECT_DOUBLE_EQ(all.variables.value("celkem_kc").toDouble(), 18);
    EXPECT_EQ(all.cell(3, "cena").toString(), "9,4117647");  // the stock price with all its decimals

    r.groups = {};
    r.groups[0] = "100";  // no group has it
    EXPECT_EQ(f.lines(r), QStringList());
    r.groups = {};
    r.store = "2";
    EXPECT_EQ(f.lines(r).filter(QRegularExpression("^\\d+\\.")), (QStringList{"1. K3", "2. P1"}));
}

TEST(StocktakingList, NeedsThePlaceAndDay) {
    StocktakingRequest r;
    r.placeAndDay = "   ";
    EXPECT_EQ(stocktaking_refusal(r), "Nezadali jste údaj \"V Praze dne ...\"");
    r.placeAndDay = "V Lhotě dne 31.12.2026";
    EXPECT_EQ(stocktaking_refusal(r), "");
}
