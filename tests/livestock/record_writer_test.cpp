#include "livestock/core/records/movement_entry_start.h"
#include "livestock/core/values/animal_values.h"
#include "livestock_herd.h"

#include "platform/store/record.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

GroupMovement piglets(int movement, int pieces, double kg, double total) {
    return {DateValue::fromYmd(2026, 3, 10), movement, 201, 7, pieces, kg, pieces ? total / pieces : 0, total,
            QStringLiteral("selata"), 1, 4711001};
}

QStringList group_rows(store::Database& db) {
    QStringList rows;
    store::Query q = db.query("SELECT Pohyb, Ksp, Kgp, Cenap, Kcsp, odkud_kam, mesic_zuctovani FROM Zvi_hrom ORDER BY Pocitadlo");
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                    .arg(q.value(0).toInt())
                    .arg(q.value(1).toInt())
                    .arg(q.value(2).toDouble())
                    .arg(q.value(3).toDouble())
                    .arg(q.value(4).toDouble())
                    .arg(q.value(5).isNull() ? QStringLiteral("-") : q.value(5).toString())
                    .arg(q.value(6).toInt());
    return rows;
}

store::Record row_of(store::Database& db, qint64 id) {
    store::Query q = db.query("SELECT * FROM Zvi_pol WHERE Pocitadlo = ?", {id});
    return q.next() ? q.record() : store::Record();
}

// A cow of the herd at 1 January with its year's schedule from January.
qint64 opening_cow(test::LivestockHerd& herd, double number, double value = 36000, double accumulated = 9000) {
    QVariantHash row{{"Kategorie", 103}, {"Staj", 1}, {"Inv_cislo", number}, {"kcs_0", value},
                     {"opravky_0", accumulated}, {"Ucetni_procento", 25}, {"Danove_procento", 20},
                     {"Opravky_danove_11", 7200}, {"Povyseni", 500}, {"Radek1", "Datum původního zařazení do stáda: 05/2022"},
                     {"Radek2", "druhý řádek"}};
    for (int m = 1; m <= 12; ++m) row.insert(QStringLiteral("odpis_%1").arg(m), 750);
    row.insert("kcs_3", 1200);
    return herd.db.insert("Zvi_pol", row);
}

} // namespace

TEST(LivestockRecordWriter, GroupMovementsKeepTheirSignsAndTheLastPiecesTakeTheRest) {
    test::LivestockHerd herd;
    RecordWriter w = herd.writer(3);
    w.choose(201, 1);
    w.write_group_movement(piglets(2, 10, 123, 4567.89));
    EXPECT_DOUBLE_EQ(w.entry_total(), 4567.89);
    w.write_group_movement(piglets(51, 3, 36, 1370));
    EXPECT_DOUBLE_EQ(w.entry_total(), 1370);
    // Seven left; the sale of all seven takes exactly the 87 kg and 3 197,89 Kč that remain.
    w.write_group_movement(piglets(51, 7, 80, 3000));
    EXPECT_NEAR(w.entry_total(), 3197.89, 1e-9);
    EXPECT_EQ(group_rows(herd.db), QStringList({"2|10|123|456.789|4567.89|-|3", "51|-3|-36|456.667|-1370|-|3",
                                                "51|-7|-87|428.571|-3197.89|-|3"}));
    const StockLine left = w.stock().stock(201, 1);
    EXPECT_EQ(left.pieces, 0);
    EXPECT_NEAR(left.kg, 0, 1e-9);
    EXPECT_NEAR(left.crowns, 0, 1e-9);
}

TEST(LivestockRecordWriter, AnimalsEnterWithTheirValuesDepreciationAndLines) {
    test::LivestockHerd herd;
    RecordWriter w = herd.writer(3);
    AnimalEntry calf{DateValue::fromYmd(2026, 3, 4), 1, 101, 12, 320000000101, 45, 3500};
    calf.stable = 2;
    calf.partner = 4711001;
    AnimalEntry bull{DateValue::fromYmd(2026, 3, 5), 2, 104, 13, 320000000104, 450.5, 19500};
    bull.stable = 2;
    AnimalEntry cow{DateValue::fromYmd(2026, 3, 6), 2, 103, 14, 320000000103, 600, 36000};
    cow.stable = 1;
    w.write_action([&] {
        w.write_animal_entry(calf);
        w.write_animal_entry(bull);
        w.write_animal_entry(cow);
    });
    const QList<store::Record> rows = herd.db.query("SELECT * FROM Zvi_pol ORDER BY Pocitadlo").all();
    ASSERT_EQ(rows.size(), 3);
    // A birth is dated by its entry; by the piece no weight is kept, by weight it is whole.
    EXPECT_EQ(rows[0].date("Datum_narozeni"), DateValue::fromYmd(2026, 3, 4));
    EXPECT_TRUE(rows[0].isNull("kg_0"));
    EXPECT_EQ(rows[0].number("koruny_0"), 3500);
    EXPECT_EQ(rows[0].number("odkud"), 4711001);
    EXPECT_TRUE(rows[1].isNull("Datum_narozeni"));
    EXPECT_EQ(rows[1].integer("kg_0"), 450);
    EXPECT_EQ(rows[2].number("kcs_0"), 36000);
    EXPECT_EQ(rows[2].text("Radek1"), QString::fromUtf8("Datum původního zařazení do stáda: 03/2026"));
    EXPECT_EQ(rows[2].number("odpis_3"), 0);
    EXPECT_EQ(rows[2].number("odpis_4"), 750);  // 9 000 a year, nine months of it
    EXPECT_EQ(rows[2].number("Rocni_danovy_odpis"), 7200);
    EXPECT_EQ(rows[2].text("Skp"), "01.21.10");
    for (const store::Record& r : rows) {
        EXPECT_EQ(r.integer("mesic_zuctovani_zar"), 3);
        EXPECT_EQ(r.text("Datum_Zapisu_zar").size(), 15);
    }
    EXPECT_EQ(w.herd_numbers(), QStringList({"320000000101", "320000000104", "320000000103"}));
    // The stock holds what the rows hold: the bull's whole 450 kg, no weight of the calf.
    EXPECT_EQ(w.stock().stock(104, 2).kg, 450);
    EXPECT_EQ(w.stock().stock(101, 2).kg, 0);
    EXPECT_EQ(w.stock().stock(103, 1).crowns, 36000);
}

TEST(LivestockRecordWriter, ARemovalEndsTheScheduleAndAMoveKeepsItInTheNewStable) {
    test::LivestockHerd herd;
    const qint64 cow = opening_cow(herd, 1001);
    RecordWriter w = herd.writer(5);
    load_entry_stock(herd.db, herd.lists, 5, w.stock(), w.herd_numbers());
    EXPECT_EQ(w.stock().stock(103, 1).accumulated, 9000 + 5 * 750);
    w.choose(103, 1);
    w.write_action([&] {
        ASSERT_TRUE(w.remove_animal({cow, 1001, 103, 1, 98, DateValue::fromYmd(2026, 5, 20), 31, "přesun", 0}));
        AnimalEntry moved{DateValue::fromYmd(2026, 5, 20), 48, 103, 31, 1001, 0, 37200, 9000};
        moved.stable = 2;
        moved.tax_accumulated = 7200;
        w.write_animal_entry(moved);
    });
    const store::Record old = row_of(herd.db, cow);
    EXPECT_EQ(old.integer("mesic_zuctovani_vyr"), 5);
    EXPECT_EQ(old.number("odpis_4"), 750);
    for (int m = 5; m <= 12; ++m) EXPECT_TRUE(old.isNull(QStringLiteral("odpis_%1").arg(m))) << m;
    EXPECT_EQ(old.number("kcs_3"), 1200);
    const store::Record moved = herd.db.query("SELECT * FROM Zvi_pol WHERE Staj = 2").all().value(0);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(moved.number(QStringLiteral("odpis_%1").arg(m)), m < 5 ? 0 : 750) << m;
    EXPECT_EQ(moved.text("Radek2"), QString::fromUtf8("druhý řádek"));
    EXPECT_EQ(moved.number("Vstupni_cena_danova_11"), 37200);  // a move keeps the whole price
    EXPECT_EQ(w.stock().stock(103, 1).pieces, 0);
    EXPECT_EQ(w.stock().stock(103, 1).crowns, 0);
    EXPECT_EQ(w.stock().stock(103, 1).accumulated, 0);

    // Gone from stable 1: neither removed again nor raised in value there.
    EXPECT_FALSE(w.remove_animal({cow, 1001, 103, 1, 51, DateValue::fromYmd(2026, 5, 21), 32, "prodej", 0}));
    EXPECT_FALSE(w.write_asset_increase(cow, 1001, 500));
    EXPECT_FALSE(w.remove_animal({cow + 100, 1001, 103, 1, 51, DateValue::fromYmd(2026, 5, 21), 32, "prodej", 0}));
    EXPECT_EQ(herd.told, QStringList({QString::fromUtf8("Závažná chyba při vyřazování zvířete 12 - nepokračujte."),
                                      QString::fromUtf8("Závažná chyba při vyřazování zvířete 14 - nepokračujte."),
                                      QString::fromUtf8("Závažná chyba při vyřazování zvířete 11 - nepokračujte.")}));
    EXPECT_EQ(row_of(herd.db, cow).values(), old.values());
}

TEST(LivestockRecordWriter, ATransferIsDepreciatedFromItsMonthAtThePriceLessTheTaxWrittenOff) {
    test::LivestockHerd herd;
    const qint64 calf = herd.db.insert("Zvi_pol", {{"Kategorie", 101}, {"Staj", 1}, {"Inv_cislo", 77}, {"koruny_0", 30000},
                                                  {"Opravky_danove_11", 1000}, {"Povyseni", 200}});
    RecordWriter w = herd.writer(5);
    w.choose(101, 1);
    w.write_action([&] {
        ASSERT_TRUE(w.remove_animal({calf, 77, 101, 1, 99, DateValue::fromYmd(2026, 5, 2), 40, "převod", 0}));
        AnimalEntry cow{DateValue::fromYmd(2026, 5, 2), 49, 103, 40, 77, 0, 36000};
        cow.stable = 1;
        w.write_animal_entry(cow);
    });
    const store::Record cow = herd.db.query("SELECT * FROM Zvi_pol WHERE Kategorie = 103").all().value(0);
    EXPECT_EQ(cow.number("odpis_4"), 0);
    EXPECT_EQ(cow.number("odpis_5"), 750);  // eight months of 9 000 a year
    EXPECT_EQ(cow.text("Radek1"), QString::fromUtf8("Datum původního zařazení do stáda: 05/2026"));
    EXPECT_EQ(cow.number("Vstupni_cena_danova_11"), 35200);
    EXPECT_EQ(cow.number("Rocni_danovy_odpis"), 7040);

    // A purchase written after that transfer, in another action, carries nothing over.
    w.write_action([&] { w.write_animal_entry({DateValue::fromYmd(2026, 5, 9), 2, 103, 41, 78, 0, 36000}); });
    EXPECT_EQ(herd.db.scalar("SELECT Vstupni_cena_danova_11 FROM Zvi_pol WHERE Inv_cislo = 78").toDouble(), 36000);
}

TEST(LivestockRecordWriter, AnEarlierGainOfTheMonthIsAddedOnYesAndReplacedOnNo) {
    for (const bool yes : {true, false}) {
        test::LivestockHerd herd;
        const qint64 bull = herd.db.insert("Zvi_pol", {{"Kategorie", 104}, {"Staj", 2}, {"Inv_cislo", 5}, {"kg_0", 400},
                                                      {"koruny_0", 18000}, {"kg_4", 10}, {"Koruny_4", 250}, {"Doklad_4", 8}});
        herd.answer = yes;
        RecordWriter w = herd.writer(4);
        load_entry_stock(herd.db, herd.lists, 4, w.stock(), w.herd_numbers());
        w.choose(104, 2);
        ASSERT_TRUE(w.write_weight_gain(5, 12, 300, 9));
        const store::Record row = row_of(herd.db, bull);
        EXPECT_EQ(row.integer("kg_4"), yes ? 22 : 12);
        EXPECT_EQ(row.number("Koruny_4"), yes ? 550 : 300);
        EXPECT_EQ(row.integer("Doklad_4"), yes ? 8 : 9);
        EXPECT_EQ(w.stock().stock(104, 2).kg, yes ? 422 : 412);
        EXPECT_EQ(w.stock().stock(104, 2).crowns, yes ? 18550 : 18300);
        ASSERT_EQ(herd.asked.size(), 1);
        EXPECT_TRUE(herd.asked[0].startsWith(QString::fromUtf8("POZOR: v tomto měsíci jste již u zvířete číslo 5 zadali:\n\n"
                                                               "doklad č. 8\n10 kg\n250 Kč\n\n")));
    }
}

TEST(LivestockRecordWriter, AFailedWriteActionLeavesTablesAndStockAsTheyWere) {
    test::LivestockHerd herd;
    RecordWriter w = herd.writer(3);
    w.choose(201, 1);
    w.write_group_movement(piglets(2, 10, 123, 4567.89));
    const StockLine before = w.stock().stock(201, 1);
    EXPECT_THROW(w.write_action([&] {
        w.write_group_movement(piglets(51, 4, 50, 2000));
        w.write_animal_entry({DateValue::fromYmd(2026, 3, 4), 1, 101, 12, 9, 0, 3500});
        throw std::runtime_error("stopped");
    }),
                 std::runtime_error);
    EXPECT_EQ(herd.db.scalar("SELECT COUNT(*) FROM Zvi_hrom").toInt(), 1);
    EXPECT_EQ(herd.db.scalar("SELECT COUNT(*) FROM Zvi_pol").toInt(), 0);
    EXPECT_EQ(w.stock().stock(201, 1).pieces, before.pieces);
    EXPECT_EQ(w.stock().stock(201, 1).crowns, before.crowns);
    EXPECT_TRUE(w.herd_numbers().isEmpty());
}

TEST(LivestockRecordWriter, ValueIncreasesOfTheMonth) {
    test::LivestockHerd herd;
    const qint64 cow = opening_cow(herd, 1001);
    const qint64 calf = herd.db.insert("Zvi_pol", {{"Kategorie", 101}, {"Staj", 1}, {"Inv_cislo", 7}, {"koruny_0", 3000}});
    RecordWriter w = herd.writer(3);
    w.choose(103, 1);
    herd.answer = true;
    ASSERT_TRUE(w.write_asset_increase(cow, 1001, 300));  // 1 200 already in March: 1 500 on Yes
    EXPECT_EQ(row_of(herd.db, cow).number("kcs_3"), 1500);
    EXPECT_EQ(w.stock().stock(103, 1).crowns, 300);
    w.choose(101, 1);
    ASSERT_TRUE(w.write_value_increase(calf, 7, 200, 15));
    ASSERT_TRUE(w.write_value_increase(calf, 7, 100, 16));
    EXPECT_EQ(row_of(herd.db, calf).number("Koruny_3"), 300);
    EXPECT_EQ(row_of(herd.db, calf).integer("Doklad_3"), 16);
    EXPECT_FALSE(w.write_value_increase(calf, 8, 100, 17));
    EXPECT_EQ(herd.told.value(0), QString::fromUtf8("Závažná chyba při zpracování 17 - nepokračujte."));
}
