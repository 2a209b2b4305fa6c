#include "livestock/core/entry/item_panels.h"
#include "livestock/core/records/movement_entry_start.h"
#include "livestock/core/values/animal_values.h"
#include "livestock_herd.h"

#include "platform/store/record.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// The small farm with a breeding herd by weight (105) and every category allowed stables 1 and 2;
// animals are put into the records as on 1 January, movements entered in March.
struct Stables : test::LivestockHerd {
    Stables() {
        add(105, "Plemenní býci", ItemRecordsWithAssets, PerKilogram, true);
        db.exec("UPDATE Kateg SET povolene_staje = '01-02', Cena_prirustku = 40");
        db.exec("UPDATE Staje SET Cislo_UE = 6123456700 + Staj");
        lists.load(db);
    }

    qint64 animal(int category, double number, double kg, double value, double accumulated = 0) {
        QVariantHash row{{"Kategorie", category}, {"Staj", 1}, {"Inv_cislo", number}, {"kg_0", kg}};
        if (lists.record_kind(category) == ItemRecordsWithAssets) {
            row.insert("kcs_0", value);
            row.insert("opravky_0", accumulated);
            row.insert("Radek1", "Datum původního zařazení do stáda: 05/2022");
        } else {
            row.insert("koruny_0", value);
        }
        return db.insert("Zvi_pol", row);
    }

    ItemPanelForm form(int panel, int movement, int category) {
        ItemPanelForm f;
        f.panel = panel;
        f.movement = movement;
        f.category = category;
        f.stable = 1;
        f.date = QStringLiteral("12.3.2026");
        f.document = QStringLiteral("44");
        f.text = QStringLiteral("březen");
        f.animals = held_animals(db, category, 1, 3, lists.record_kind(category) == ItemRecordsWithAssets);
        return f;
    }

    // Writes the form in March with the stock as the start window builds it.
    bool write(const ItemPanelForm& f, QStringList* refusal = nullptr) {
        writers.push_back(std::make_unique<RecordWriter>(writer(3)));
        RecordWriter& w = *writers.back();
        load_entry_stock(db, lists, 3, w.stock(), w.herd_numbers());
        return write_item_panel(w, db, lists, f, 2026, refusal);
    }
    RecordWriter& last() { return *writers.back(); }

    QStringList animals() {
        QStringList out;
        store::Query q = db.query("SELECT * FROM Zvi_pol ORDER BY Pocitadlo");
        while (q.next()) {
            const store::Record r = q.record();
            const AnimalValues v = animal_values(r, 3);
            out << QStringLiteral("%1|%2|%3|%4|kg %5|Kč %6|HIM %7/%8|%9")
                       .arg(r.number("Inv_cislo"))
                       .arg(r.integer("Kategorie"))
                       .arg(r.integer("Staj"))
                       .arg(r.integer("mesic_zuctovani_vyr") ? QStringLiteral("%1 out").arg(r.integer("Pohyb_vyr"))
                                                             : QStringLiteral("in %1").arg(r.integer("Pohyb_zar")))
                       .arg(v.kg)
                       .arg(v.crowns)
                       .arg(v.asset_value)
                       .arg(v.accumulated)
                       .arg(r.text("Radek1"));
        }
        return out;
    }

    std::vector<std::unique_ptr<RecordWriter>> writers;
};

void mark(ItemPanelForm& f, std::initializer_list<int> lines) {
    for (int i : lines) f.animals[i].marked = true;
}

} // namespace

TEST(LivestockItemPanels, WeightCorrectionSharesAddUpToTheRowsCorrection) {
    struct Case {
        std::vector<std::pair<double, bool>> animals;  // kilograms, marked
        const char* actual;
        std::vector<double> shares;
    } cases[] = {
        // 350 kg in records, 345 weighed: −5 over three, −2 a piece, the last −1; the stayer takes +5.
        {{{100, true}, {120, true}, {130, true}, {200, false}}, "345", {-2, -2, -1, 5}},
        // A single animal takes the whole correction; two stayers share −5: R(−2,5) = −2 (halves to
        // the even kilogram), the last −3.
        {{{90, false}, {300, true}, {110, false}}, "305", {-2, 5, -3}},
        // Nothing weighed: no correction anywhere.
        {{{100, true}, {120, false}}, "", {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<AnimalLine> animals;
        for (auto [kg, marked] : c.animals) animals.push_back({0, 1, kg, 0, marked});
        const WeightTable t = weight_table(animals, QString::fromLatin1(c.actual));
        EXPECT_DOUBLE_EQ(t[0].correction + t[1].correction, 0) << c.actual;
        const std::vector<double> shares = weight_corrections(animals, t);
        ASSERT_EQ(shares.size(), c.shares.size());
        for (size_t i = 0; i < shares.size(); ++i) EXPECT_DOUBLE_EQ(shares[i], c.shares[i]) << c.actual << " " << i;
    }
    const std::vector<AnimalLine> three{{0, 1, 100, 0, true}, {0, 2, 120, 0, true}, {0, 3, 130, 0, true}};
    const WeightTable t = weight_table(three, QStringLiteral("345"));
    EXPECT_DOUBLE_EQ(t[0].per_piece, -2);  // R(−1,67)
    EXPECT_DOUBLE_EQ(t[1].pieces, 0);
}

// The animals that stay share their correction by weight, so a light one is not left below nothing;
// a correction no stayer can bear is refused, naming the animal.
TEST(LivestockItemPanels, StayingCorrectionIsSpreadByWeightAndNeverLeavesAnAnimalNegative) {
    std::vector<AnimalLine> animals{{0, 1, 100, 0, true}, {0, 2, 100, 0, true}, {0, 3, 100, 0, true}};
    for (int i = 0; i < 25; ++i) animals.push_back({0, 10.0 + i, 500, 0, false});
    animals.push_back({0, 99, 5, 0, false});  // a calf born this month
    const WeightTable t = weight_table(animals, QStringLiteral("312"));
    const std::vector<double> shares = weight_corrections(animals, t);
    double staying = 0;
    int heavy_shares = 0;
    for (size_t i = 3; i < animals.size(); ++i) {
        staying += shares[i];
        EXPECT_GE(animals[i].kg + shares[i], 0) << i;
        if (shares[i] == -1) ++heavy_shares;
    }
    EXPECT_DOUBLE_EQ(staying, -12);
    EXPECT_EQ(heavy_shares, 12);
    EXPECT_DOUBLE_EQ(shares.back(), 0);

    Stables farm;
    farm.animal(104, 801, 100, 4500);
    farm.animal(104, 802, 100, 4500);
    farm.animal(104, 803, 100, 4500);
    farm.animal(104, 320061300990, 8, 150);
    ItemPanelForm f = farm.form(27, 98, 104);
    mark(f, {0, 1, 2});
    f.target_stable = 2;
    f.kg = QStringLiteral("305");  // the calf stays with −5 kg, 200 Kč at the gain price
    QStringList refusal;
    EXPECT_FALSE(farm.write(f, &refusal));
    EXPECT_EQ(refusal, QStringList{"Zvíře 320061300990 by po opravě hmotnosti o -5 kg mělo zápornou hmotnost nebo cenu."});
    farm.db.exec("UPDATE Zvi_pol SET koruny_0 = 200 WHERE Pocitadlo = 4");
    f = farm.form(27, 98, 104);
    mark(f, {0, 1, 2});
    f.target_stable = 2;
    f.kg = QStringLiteral("305");
    ASSERT_TRUE(farm.write(f));
    store::Query q = farm.db.query("SELECT kg_kor_3, Koruny_kor_3 FROM Zvi_pol WHERE Pocitadlo = 4");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), -5);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), -200);
}

// A calf priced by the piece still has a weight: a move to another stable carries it with the
// animal, and the stock of both stables follows.
TEST(LivestockItemPanels, MoveOfAnAnimalPricedByThePieceKeepsItsWeight) {
    Stables farm;
    farm.animal(101, 784, 636, 25000);
    ItemPanelForm f = farm.form(27, 98, 101);
    mark(f, {0});
    f.target_stable = 2;
    ASSERT_TRUE(farm.write(f));
    EXPECT_EQ(farm.animals().last(), "784|101|2|in 48|kg 636|Kč 25000|HIM 0/0|");
    EXPECT_DOUBLE_EQ(farm.last().stock().stock(101, 1).kg, 0);
    EXPECT_DOUBLE_EQ(farm.last().stock().stock(101, 2).kg, 636);
}

// A cow of the breeding herd sold while the window is open takes her kilograms off the stock list
// as she takes her piece and value, so the list agrees with the animals present.
TEST(LivestockItemPanels, SaleOfABreedingCowTakesHerKilogramsOffTheStock) {
    Stables farm;
    farm.animal(103, 784, 636, 30000, 5000);
    farm.animal(103, 785, 600, 30000, 5000);
    ItemPanelForm f = farm.form(22, 51, 103);
    mark(f, {0});
    f.partner = QStringLiteral("4711001");
    ASSERT_TRUE(farm.write(f));
    const StockLine s = farm.last().stock().stock(103, 1);
    EXPECT_EQ(s.pieces, 1);
    EXPECT_DOUBLE_EQ(s.kg, 600);
    EXPECT_DOUBLE_EQ(s.crowns, 30000);
}

TEST(LivestockItemPanels, EntryGridChecksRowsNumbersAndPartners) {
    Stables farm;
    farm.animal(101, 1005, 0, 9000);
    ItemPanelForm f = farm.form(21, 1, 101);
    f.grid.resize(animal_grid_rows);
    const auto lines = [&] { return check_item_panel(f, farm.lists, {herd_number_line(1005)}, 3, 2026).lines; };
    f.partner = QStringLiteral("4711001");
    EXPECT_EQ(lines(), QStringList{"Zadejte údaje o zvířatech."});
    f.grid[0] = {"1001", "", "3500", "", "C", ""};
    f.grid[1] = {"1001", "40", "3500", "", "", ""};  // calves are priced by the piece
    f.grid[3] = {"1001", "", "", "", "", ""};
    EXPECT_EQ(lines(), (QStringList{"ř. 2: nelze zadávat kg.", "ř. 2: chyba zadání.", "ř. 4: chyba zadání."}));
    f.grid[1].kg.clear();
    f.grid[3].crowns = QStringLiteral("3500");
    // Three equal numbers: once per pair.
    EXPECT_EQ(lines(), (QStringList{"Opakování IČ 1001.", "Opakování IČ 1001.", "Opakování IČ 1001."}));
    f.grid[1].number = QStringLiteral("1002");
    f.grid[3].number = QStringLiteral("1005");
    EXPECT_EQ(lines(), QStringList{"IČ 1005 již existuje."});
    f.grid[3].number = QStringLiteral("1004");
    f.partner.clear();
    f.grid[1].partner = QStringLiteral("320061300777");
    EXPECT_EQ(lines(), (QStringList{"Zadejte \"odkud\".", "   pro řádek 1", "Zadejte \"odkud\".", "   pro řádek 4"}));
    f.partner = QStringLiteral("4711001");
    const ItemPanelCheck check = check_item_panel(f, farm.lists, {}, 3, 2026);
    EXPECT_EQ(check.summary.animals, 3);
    EXPECT_DOUBLE_EQ(check.summary.crowns, 10500);
}

// A calf's "odkud" is its mother's ear tag: twelve digits kept whole (she need not be in the herd),
// anything shorter or longer refused, which the cattle register would report as another cow.
TEST(LivestockItemPanels, CalfKeepsItsMothersTwelveDigitEarTag) {
    Stables farm;
    ItemPanelForm f = farm.form(21, 1, 101);
    f.grid.resize(animal_grid_rows);
    f.grid[0] = {"320061300901", "", "3500", "32006130077", "", ""};
    f.grid[1] = {"320061300902", "", "3500", "3200613007770", "", ""};
    f.grid[2] = {"320061300903", "", "3500", "32006130077A", "", ""};
    QStringList refusal;
    EXPECT_FALSE(farm.write(f, &refusal));
    EXPECT_EQ(refusal, (QStringList{"ř. 1: ušní číslo matky musí mít 12 číslic.", "ř. 2: ušní číslo matky musí mít 12 číslic.",
                                    "ř. 3: ušní číslo matky musí mít 12 číslic."}));
    f.grid[0].partner = f.grid[1].partner = f.grid[2].partner = QStringLiteral("320061300777");
    ASSERT_TRUE(farm.write(f));
    store::Query q = farm.db.query("SELECT odkud FROM Zvi_pol ORDER BY Pocitadlo");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(qint64(q.value(0).toDouble()), 320061300777LL);
    // A purchase names the holding it came from, which is no ear tag.
    ItemPanelForm bought = farm.form(21, 2, 101);
    bought.grid.resize(animal_grid_rows);
    bought.grid[0] = {"320061300911", "", "3500", "4711018", "", ""};
    EXPECT_TRUE(check_item_panel(bought, farm.lists, {}, 3, 2026).lines.isEmpty());
}

TEST(LivestockItemPanels, NewAnimalsAreWrittenInGridOrderSkippingEmptyRows) {
    Stables farm;
    ItemPanelForm f = farm.form(21, 2, 104);
    f.grid.resize(animal_grid_rows);
    f.partner = QStringLiteral("4711001");
    f.grid[0] = {"2001", "410", "18450,50", "", "H", "CZ123"};
    f.grid[1] = {"2002", "395", "17775", "4711018", "", ""};
    f.grid[3] = {"2004", "402", "18090", "", "", ""};
    ASSERT_TRUE(farm.write(f));
    EXPECT_EQ(farm.animals(), (QStringList{"2001|104|1|in 2|kg 410|Kč 18450.5|HIM 0/0|",
                                           "2002|104|1|in 2|kg 395|Kč 17775|HIM 0/0|",
                                           "2004|104|1|in 2|kg 402|Kč 18090|HIM 0/0|"}));
    store::Query q = farm.db.query("SELECT odkud, Plemeno, StatniRegOtce, KodZemeOdkud FROM Zvi_pol ORDER BY Pocitadlo");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 4711001);
    EXPECT_EQ(q.value(1).toString(), "H");
    EXPECT_EQ(q.value(2).toString(), "CZ123");
    EXPECT_EQ(q.value(3).toString(), "CZ");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 4711018);  // the row's own partner wins
    const StockLine s = farm.last().stock().stock(104, 1);
    EXPECT_EQ(s.pieces, 3);
    EXPECT_DOUBLE_EQ(s.kg, 1207);
    EXPECT_DOUBLE_EQ(s.crowns, 54315.5);
    EXPECT_EQ(farm.last().herd_numbers().size(), 3);
}

TEST(LivestockItemPanels, WeightGainSplitsKilogramsAndTheShownTotal) {
    Stables farm;
    for (double n : {11, 12, 13, 14}) farm.animal(101, n, 0, 1000);
    ItemPanelForm f = farm.form(23, 20, 101);
    mark(f, {0, 1, 3});
    f.kg = QStringLiteral("10");
    f.amount = QStringLiteral("10,04");
    const ItemPanelCheck check = check_item_panel(f, farm.lists, {}, 3, 2026);
    EXPECT_TRUE(check.lines.isEmpty()) << check.lines.join('|').toStdString();
    EXPECT_DOUBLE_EQ(check.total, 100.4);  // what the label shows is what is written
    ASSERT_TRUE(farm.write(f));
    QStringList gains;
    store::Query q = farm.db.query("SELECT Inv_cislo, kg_3, Koruny_3, Doklad_3 FROM Zvi_pol ORDER BY Pocitadlo");
    while (q.next())
        gains << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toDouble()).arg(q.value(3).toInt());
    EXPECT_EQ(gains, (QStringList{"11|3|33.47|44", "12|3|33.47|44", "13|0|0|0", "14|4|33.46|44"}));
    EXPECT_DOUBLE_EQ(farm.last().stock().stock(101, 1).crowns, 4100.4);
    // Check lines of an empty panel, in order.
    ItemPanelForm empty = farm.form(23, 20, 101);
    empty.document.clear();
    EXPECT_EQ(check_item_panel(empty, farm.lists, {}, 3, 2026).lines,
              (QStringList{"Zadejte číslo dokladu.", "Zadejte zvíře.", "Zadejte kilogramy.", "Zadejte cenu."}));
}

TEST(LivestockItemPanels, MoveOfTheBreedingHerdKeepsValuesAndLines) {
    Stables farm;
    farm.animal(103, 501, 0, 20000, 3000);
    farm.animal(103, 502, 0, 24000, 2000);
    ItemPanelForm f = farm.form(24, 98, 103);
    EXPECT_EQ(check_item_panel(f, farm.lists, {}, 3, 2026).lines, (QStringList{"Zadejte zvíře.", "Zadejte novou stáj."}));
    mark(f, {0});
    f.target_stable = 2;
    ASSERT_TRUE(farm.write(f));
    const QStringList rows = farm.animals();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], "501|103|1|98 out|kg 0|Kč 0|HIM 20000/3000|Datum původního zařazení do stáda: 05/2022");
    EXPECT_EQ(rows[2], "501|103|2|in 48|kg 0|Kč 0|HIM 20000/3000|Datum původního zařazení do stáda: 05/2022");
    store::Query q = farm.db.query("SELECT kam FROM Zvi_pol WHERE Pocitadlo = 1");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 6123456702);  // where the cow went
    EXPECT_EQ(farm.last().stock().stock(103, 1).pieces, 1);
    EXPECT_EQ(farm.last().stock().stock(103, 2).pieces, 1);
    EXPECT_DOUBLE_EQ(farm.last().stock().stock(103, 2).crowns, 20000);
}

TEST(LivestockItemPanels, TransfersOfTheBreedingHerdIntoGroupAndItemRecords) {
    Stables farm;
    farm.db.exec("UPDATE Kateg SET Jaka_cena = 2 WHERE Cislo = 201");
    farm.animal(105, 601, 500, 10000, 1000);
    farm.animal(105, 602, 500, 10000, 1000);
    ItemPanelForm f = farm.form(25, 99, 105);
    mark(f, {0, 1});
    f.target_category = 201;
    ASSERT_TRUE(farm.write(f));
    store::Query g = farm.db.query("SELECT Pohyb, Kategorie, Ksp, Kgp, Cenap, Kcsp FROM Zvi_hrom");
    ASSERT_TRUE(g.next());
    EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5|%6").arg(g.value(0).toInt()).arg(g.value(1).toInt()).arg(g.value(2).toInt())
                  .arg(g.value(3).toDouble()).arg(g.value(4).toDouble()).arg(g.value(5).toDouble()),
              "49|201|2|1000|18|18000");
    EXPECT_FALSE(g.next());
    store::Query out = farm.db.query("SELECT COUNT(*) FROM Zvi_pol WHERE Pohyb_vyr = 99 AND COALESCE(kam, 0) = 0");
    ASSERT_TRUE(out.next());
    EXPECT_EQ(out.value(0).toInt(), 2);  // removals into group records name no partner

    // A cow (by the piece) into calves kept without asset values enters at its net value.
    Stables second;
    second.animal(103, 701, 0, 15000, 5000);
    ItemPanelForm t = second.form(25, 99, 103);
    mark(t, {0});
    t.target_category = 101;
    ASSERT_TRUE(second.write(t));
    EXPECT_EQ(second.animals()[1], "701|101|1|in 49|kg 0|Kč 10000|HIM 0/0|");
}

TEST(LivestockItemPanels, WeighedMoveCorrectsEveryListedAnimalBeforeItLeaves) {
    Stables farm;
    farm.animal(104, 801, 100, 4500);
    farm.animal(104, 802, 120, 5400);
    farm.animal(104, 803, 130, 5850);
    farm.animal(104, 804, 200, 9000);
    ItemPanelForm f = farm.form(27, 98, 104);
    mark(f, {0, 1, 2});
    f.target_stable = 2;
    f.kg = QStringLiteral("345");
    ASSERT_TRUE(farm.write(f));
    QStringList corrections;
    store::Query q = farm.db.query("SELECT Inv_cislo, kg_kor_3, Koruny_kor_3 FROM Zvi_pol WHERE Pocitadlo <= 4 ORDER BY Pocitadlo");
    while (q.next()) corrections << QStringLiteral("%1|%2|%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toDouble());
    EXPECT_EQ(corrections, (QStringList{"801|-2|-80", "802|-2|-80", "803|-1|-40", "804|5|200"}));
    const QStringList rows = farm.animals();
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[4], "801|104|2|in 48|kg 98|Kč 4420|HIM 0/0|");
    const StockLine here = farm.last().stock().stock(104, 1), there = farm.last().stock().stock(104, 2);
    EXPECT_EQ(here.pieces, 1);
    EXPECT_DOUBLE_EQ(here.kg, 205);
    EXPECT_DOUBLE_EQ(here.crowns, 9200);
    EXPECT_DOUBLE_EQ(there.kg, 345);
    EXPECT_DOUBLE_EQ(there.crowns, 15550);

    // Every animal chosen: weighing is refused; too many kilograms as well.
    Stables all;
    all.animal(104, 901, 100, 4500);
    ItemPanelForm g = all.form(27, 98, 104);
    mark(g, {0});
    g.target_stable = 2;
    g.kg = QStringLiteral("120");
    EXPECT_EQ(check_item_panel(g, all.lists, {}, 3, 2026).lines,
              (QStringList{"Přesouváme všechna zvířata", "  nelze zadávat kg.", "Přesunout můžete", "   max.100 kg."}));
    all.db.exec("UPDATE Kateg SET Cena_prirustku = 0");
    all.lists.load(all.db);
    g.kg.clear();
    EXPECT_TRUE(check_item_panel(g, all.lists, {}, 3, 2026).lines.isEmpty());  // no weighing, no gain price needed
    g.animals.push_back({99, 902, 50, 0, false});
    g.kg = QStringLiteral("90");
    EXPECT_EQ(check_item_panel(g, all.lists, {}, 3, 2026).lines,
              QStringList{"Pro zvolenou kategorii není v parametrech cena přírůstku - nelze pokračovat."});
}

TEST(LivestockItemPanels, RefusedRemovalGetsNoArrivingRowAndNoShareOfTheGroupRow) {
    Stables farm;
    farm.db.exec("UPDATE Kateg SET Jaka_cena = 2 WHERE Cislo = 201");
    farm.animal(104, 801, 100, 4500);
    farm.animal(104, 802, 120, 5400);
    ItemPanelForm f = farm.form(28, 99, 104);
    mark(f, {0, 1});
    f.target_category = 201;
    // Another workstation sold 802 after the list was read.
    farm.db.exec("UPDATE Zvi_pol SET mesic_zuctovani_vyr = 3, Pohyb_vyr = 51 WHERE Inv_cislo = 802");
    ASSERT_TRUE(farm.write(f));
    EXPECT_EQ(farm.told, QStringList{"Závažná chyba při vyřazování zvířete 12 - nepokračujte."});
    store::Query g = farm.db.query("SELECT Ksp, Kgp, Kcsp, Cenap FROM Zvi_hrom");
    ASSERT_TRUE(g.next());
    EXPECT_EQ(g.value(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(g.value(1).toDouble(), 100);
    EXPECT_DOUBLE_EQ(g.value(2).toDouble(), 4500);
    EXPECT_DOUBLE_EQ(g.value(3).toDouble(), 45);
}

TEST(LivestockItemPanels, RemovalsAndValueIncreases) {
    Stables farm;
    for (double n : {11, 12, 13, 14}) farm.animal(101, n, 0, 1000);
    ItemPanelForm sale = farm.form(29, 51, 101);
    mark(sale, {1});
    EXPECT_EQ(check_item_panel(sale, farm.lists, {}, 3, 2026).lines, QStringList{"Zadejte \"odkud-kam\"."});
    sale.partner = QStringLiteral("4711018");
    ASSERT_TRUE(farm.write(sale));
    EXPECT_EQ(farm.animals()[1], "12|101|1|51 out|kg 0|Kč 1000|HIM 0/0|");
    EXPECT_FALSE(farm.last().herd_numbers().contains(herd_number_line(12)));
    EXPECT_EQ(farm.last().stock().stock(101, 1).pieces, 3);

    ItemPanelForm raise = farm.form(30, 21, 101);
    EXPECT_EQ(raise.animals.size(), 3u);
    mark(raise, {0, 1, 2});
    raise.amount = QStringLiteral("1000");
    ASSERT_TRUE(farm.write(raise));
    QStringList crowns;
    store::Query q = farm.db.query("SELECT Koruny_3 FROM Zvi_pol WHERE mesic_zuctovani_vyr IS NULL ORDER BY Pocitadlo");
    while (q.next()) crowns << QString::number(q.value(0).toDouble());
    EXPECT_EQ(crowns, (QStringList{"333.33", "333.33", "333.34"}));

    farm.animal(103, 501, 0, 20000, 3000);
    ItemPanelForm cow = farm.form(26, 21, 103);
    cow.current = 0;
    cow.amount = QStringLiteral("1500,50");
    ASSERT_TRUE(farm.write(cow));
    EXPECT_EQ(farm.animals().last(), "501|103|1|in 0|kg 0|Kč 0|HIM 21500.5/3000|Datum původního zařazení do stáda: 05/2022");
}

TEST(LivestockItemPanels, NothingIsWrittenWhenTheCheckFindsAnything) {
    Stables farm;
    farm.animal(104, 801, 100, 4500);
    ItemPanelForm f = farm.form(28, 99, 104);
    mark(f, {0});
    f.date = QStringLiteral("31.2.2026");
    QStringList refusal;
    EXPECT_FALSE(farm.write(f, &refusal));
    EXPECT_EQ(refusal, (QStringList{"Datum 31.2.2026 není platné.", "Zadejte novou kategorii."}));
    EXPECT_EQ(farm.animals().size(), 1);
    store::Query q = farm.db.query("SELECT COUNT(*) FROM Zvi_pol WHERE mesic_zuctovani_vyr > 0");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}
