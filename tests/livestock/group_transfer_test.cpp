#include "livestock/core/entry/group_transfer.h"
#include "livestock_herd.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// Piglets by weight (201) go on as a group of weaners by the piece (202) or as bulls kept one by
// one (104, by weight); every category is allowed stables 1 and 2.
struct Weaning : test::LivestockHerd {
    Weaning() {
        add(202, "Běhouni", GroupRecords, PerPiece);
        db.exec("UPDATE Kateg SET povolene_staje = '01-02'");
        lists.load(db);
    }

    GroupTransferForm form(int target, const char* pieces, const char* kg, const char* price) {
        GroupTransferForm f;
        f.category = 201;
        f.stable = 1;
        f.date = QStringLiteral("20.3.2026");
        f.document = QStringLiteral("31");
        f.pieces = QString::fromLatin1(pieces);
        f.kg = QString::fromLatin1(kg);
        f.price = QString::fromLatin1(price);
        f.text = QStringLiteral("odstav");
        f.target_category = target;
        return f;
    }

    QStringList group_rows() {
        QStringList out;
        store::Query q = db.query("SELECT Pohyb, Kategorie, Staj, Ksp, Kgp, Cenap, Kcsp FROM Zvi_hrom ORDER BY Pocitadlo");
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toInt())
                       .arg(q.value(3).toInt())
                       .arg(q.value(4).toDouble())
                       .arg(q.value(5).toDouble())
                       .arg(q.value(6).toDouble());
        return out;
    }

    QStringList animals() {
        QStringList out;
        store::Query q = db.query("SELECT Inv_cislo, Kategorie, Staj, Pohyb_zar, kg_0, koruny_0 FROM Zvi_pol ORDER BY Pocitadlo");
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(q.value(0).toDouble(), 0, 'f', 0)
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toInt())
                       .arg(q.value(3).toInt())
                       .arg(q.value(4).toDouble())
                       .arg(q.value(5).toDouble());
        return out;
    }
};

} // namespace

TEST(LivestockGroupTransfer, SharesAddUpExactly) {
    struct Case {
        double kg, crowns;
        int n;
        std::vector<std::pair<double, double>> shares;
    } cases[] = {{100, 1000, 3, {{33, 333.33}, {33, 333.33}, {34, 333.34}}},
                 {10, 0.05, 2, {{5, 0.02}, {5, 0.03}}},  // 0,025 goes to the even haller
                 {7, 12.5, 1, {{7, 12.5}}},
                 {7, 12.5, 0, {{7, 12.5}}}};
    for (const Case& c : cases) {
        const std::vector<Share> shares = split_over_animals(c.kg, c.crowns, c.n);
        ASSERT_EQ(shares.size(), c.shares.size()) << c.n;
        for (size_t i = 0; i < shares.size(); ++i) {
            EXPECT_DOUBLE_EQ(shares[i].kg, c.shares[i].first) << c.n << " " << i;
            EXPECT_DOUBLE_EQ(shares[i].crowns, c.shares[i].second) << c.n << " " << i;
        }
    }
}

TEST(LivestockGroupTransfer, IntoAGroupPricedByThePieceTheArrivingPriceIsPerPiece) {
    Weaning farm;
    RecordWriter w = farm.writer(3);
    w.stock().merge(201, 1, 30, 600, 24000, 0);
    GroupTransferForm f = farm.form(202, "7", "150", "40");
    f.target_stable = 2;
    ASSERT_TRUE(write_group_transfer(w, farm.lists, f, 2026));
    // 150 kg at 40 leave as 6 000 Kč; seven weaners arrive at 857,14 each (857,142857...).
    EXPECT_EQ(farm.group_rows(), QStringList({"99|201|1|-7|-150|40|-6000", "49|202|2|7|0|857.14|6000"}));
    EXPECT_EQ(w.stock().stock(202, 2).pieces, 7);
    EXPECT_EQ(w.stock_defaults().category, 201);
}

TEST(LivestockGroupTransfer, IntoItemRecordsEveryPieceBecomesAnAnimalOfItsMemoLine) {
    Weaning farm;
    RecordWriter w = farm.writer(3);
    w.stock().merge(201, 1, 30, 600, 24000, 0);
    GroupTransferForm f = farm.form(104, "3", "100", "10");
    f.numbers = QStringList({"1001", "1002", "1003", "1004"});
    ASSERT_TRUE(write_group_transfer(w, farm.lists, f, 2026));
    EXPECT_EQ(farm.group_rows(), QStringList({"99|201|1|-3|-100|10|-1000"}));
    EXPECT_EQ(farm.animals(), QStringList({"1001|104|1|49|33|333.33", "1002|104|1|49|33|333.33",
                                           "1003|104|1|49|34|333.34"}));
    EXPECT_TRUE(w.herd_numbers().contains(herd_number_line(1003)));
}

TEST(LivestockGroupTransfer, RefusalsWriteNeitherSide) {
    Weaning farm;
    RecordWriter w = farm.writer(3);
    w.stock().merge(201, 1, 30, 600, 24000, 0);
    w.herd_numbers() << herd_number_line(555);
    struct Case {
        int target;
        const char* pieces;
        QStringList numbers;
        QStringList lines;
    } cases[] = {
        {104, "3", {"1001", "1002"}, {"Inventárních čísel je méně než kusů (2 z 3)."}},
        {104, "2", {"1001", "1001"}, {"Opakování IČ 1001."}},
        {104, "1", {"555"}, {"IČ 555 již existuje."}},
        {202, "0", {}, {"Převáděné kusy musí být víc než 0."}},
        {0, "2", {}, {"Zadejte novou kategorii."}},
    };
    for (const Case& c : cases) {
        GroupTransferForm f = farm.form(c.target, c.pieces, "50", "10");
        f.numbers = c.numbers;
        QStringList refusal;
        EXPECT_FALSE(write_group_transfer(w, farm.lists, f, 2026, &refusal)) << c.pieces;
        EXPECT_EQ(refusal, c.lines);
    }
    EXPECT_TRUE(farm.group_rows().isEmpty());
    EXPECT_TRUE(farm.animals().isEmpty());
    EXPECT_EQ(w.stock().stock(201, 1).pieces, 30);
}
