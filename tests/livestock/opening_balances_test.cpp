#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/core/records/opening_balances.h"
#include "livestock/core/values/entry_stamp.h"
#include "livestock_herd.h"

#include "platform/store/record.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

TEST(LivestockOpeningBalances, GroupInputIsRefusedAtItsFirstFault) {
    test::LivestockHerd herd;
    struct Case {
        OpeningInput input;
        const char* message;
        OpeningField field;
    };
    const Case cases[] = {
        {{"", "1", "10", "120", "5000"}, "Nezadali jste kategorii.", OpeningField::Category},
        {{"205", "1", "10", "120", "5000"}, "Kategorie číslo 205 neexistuje.", OpeningField::Category},
        {{"100", "1", "10", "120", "5000"}, "Zadali jste skupinu zvířat - nepřípustné.", OpeningField::Category},
        {{"101", "1", "10", "", "5000"}, "Kategorie 101 se sleduje položkově.", OpeningField::Category},
        {{"201", "", "10", "120", "5000"}, "Nezadali jste stáj.", OpeningField::Stable},
        {{"201", "9", "10", "120", "5000"}, "Stáj číslo 9 neexistuje.", OpeningField::Stable},
        {{"201", "1", "", "120", "5000"}, "Nezadali jste kusy.", OpeningField::Pieces},
        {{"201", "1", "10", "", "5000"}, "U kategorie 201 musíte zadat též kilogramy.", OpeningField::Kg},
        {{"201", "1", "10", "120", ""}, "Nezadali jste Kč celkem.", OpeningField::Crowns},
        {{"201", "1", "10", "0", "5000"}, "Nulová cena je nepřípustná.", OpeningField::Crowns},
        {{"201", "1", "10", "120", "5000"}, "", OpeningField::Category},
    };
    for (const Case& c : cases) {
        const OpeningRefusal r = group_opening_refusal(c.input, herd.lists);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.input.category.toStdString();
        if (r.refused()) {
            EXPECT_EQ(r.field, c.field) << c.message;
        }
    }
    EXPECT_EQ(opening_price({"201", "1", "10", "120", "5000"}, herd.lists), 41.67);
}

TEST(LivestockOpeningBalances, ItemInputIsRefusedAtItsFirstFault) {
    test::LivestockHerd herd;
    struct Case {
        OpeningInput input;
        const char* message;
    };
    const QStringList one{"1005"};
    const Case cases[] = {
        {{"201", "1", "1", "10", "500", "", "", "", one}, "Kategorie 201 se sleduje hromadně."},
        {{"101", "2", "1", "45", "3500", "", "", "", one}, "U kategorie 101 nelze zadávat kilogramy."},
        {{"101", "2", "1", "", "", "", "", "", one}, "Nezadali jste Kč."},
        {{"101", "2", "1", "", "3500", "100", "", "", one},
         "Kategorie 101 se nesleduje v HIMu, proto nelze zadávat účetní oprávky."},
        {{"101", "2", "1", "", "3500", "", "100", "", one},
         "Kategorie 101 se nesleduje v HIMu, proto nelze zadávat daňové oprávky."},
        {{"101", "2", "1", "", "3500", "", "", "3", one},
         "Kategorie 101 se nesleduje v HIMu, proto nelze zadávat počátek odepisování."},
        {{"103", "1", "1", "", "36000", "", "0", "1", one},
         "Kategorie 103 se sleduje v HIMu, proto musíte zadat účetní oprávky."},
        {{"103", "1", "1", "", "36000", "0", "", "1", one},
         "Kategorie 103 se sleduje v HIMu, proto musíte zadat daňové oprávky."},
        {{"103", "1", "1", "", "36000", "0", "0", "", one},
         "Kategorie 103 se sleduje v HIMu, proto musíte zadat počátek odepisování."},
        {{"103", "1", "1", "", "36000", "0", "0", "13", one}, "Měsíc musí být v intervalu 1 až 12."},
        {{"103", "1", "2", "", "36000", "0", "0", "1", one}, "Inventárních čísel je méně než kusů (1 z 2)."},
        {{"103", "1", "2", "", "36000", "0", "0", "1", {"1005", "x"}}, "Inventární číslo na řádku 2 není číslo."},
        {{"103", "1", "2", "", "36000", "0", "0", "1", {"1005", "2005"}}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item_opening_refusal(c.input, herd.lists).message, QString::fromUtf8(c.message));
}

TEST(LivestockOpeningBalances, EveryAnimalGetsItsRowAndTheHerdItsDepreciation) {
    test::LivestockHerd herd;
    EntryStamp stamp;
    const QStringList numbers = inventory_number_lines(3, padded_code_suffix("5"));
    EXPECT_EQ(numbers, QStringList({"1005", "2005", "3005"}));
    save_item_opening(herd.db, {"103", "1", "3", "", "12000", "0", "2400", "1", numbers}, herd.lists, stamp);
    save_group_opening(herd.db, {"201", "1", "10", "120", "5000"}, herd.lists, stamp);
    const QList<store::Record> rows = herd.db.query("SELECT * FROM Zvi_pol ORDER BY Pocitadlo").all();
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const store::Record& r = rows[i];
        EXPECT_EQ(r.number("Inv_cislo"), (i + 1) * 1000 + 5);
        EXPECT_EQ(r.number("kcs_0"), 12000);
        for (int m = 1; m <= 12; ++m) EXPECT_EQ(r.number(QStringLiteral("odpis_%1").arg(m)), 250) << m;
        EXPECT_EQ(r.number("Rocni_danovy_odpis"), 2400);
        EXPECT_TRUE(r.isNull("mesic_zuctovani_zar"));
        EXPECT_EQ(r.text("Datum_Zapisu_zar").right(3), QStringLiteral("00%1").arg(i + 1));
    }
    const store::Record group = herd.db.query("SELECT * FROM Zvi_hrom").all().value(0);
    EXPECT_EQ(group.integer("Ksp"), 10);
    EXPECT_EQ(group.number("Kgp"), 120);
    EXPECT_TRUE(group.isNull("mesic_zuctovani"));
    EXPECT_TRUE(group.isNull("Pohyb"));
    EXPECT_EQ(group.text("Datum_Zapisu").right(3), "004");
}

TEST(LivestockOpeningBalances, NumberSeriesAndStamps) {
    EXPECT_EQ(padded_code_suffix("7"), "007");
    EXPECT_EQ(padded_code_suffix(""), "");
    EXPECT_EQ(continue_number_series({"1005", "12005", "3005", "4005"}, 1, "005"),
              QStringList({"1005", "12005", "13005", "14005"}));
    EXPECT_EQ(continue_number_series({"8", "9", "1"}, 0, ""), QStringList({"8", "9", "10"}));

    EntryStamp stamp;
    const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5, 4));
    EXPECT_EQ(stamp.next(moment), "260307090504001");
    for (int i = 2; i < 999; ++i) stamp.next(moment);
    EXPECT_EQ(stamp.next(moment).right(3), "999");
    EXPECT_EQ(stamp.next(moment).right(3), "001");
    stamp.next(moment);
    stamp.reset();
    EXPECT_EQ(stamp.next(moment).right(3), "001");
}

// Openings end with the first movement of the year in either table, wherever its row lies.
TEST(LivestockOpeningBalances, OpeningsAreRefusedOnceAnyRowHoldsAMovement) {
    const QString refused = QStringLiteral("Soubor \"ZODOZIV.DB\" již obsahuje položky běžného účtování.\n\n"
                                           "Počáteční stavy proto nelze pořizovat.");
    struct Case {
        const char* rows;
        bool refused;
    } cases[] = {{"", false},
                 {"INSERT INTO Zvi_pol (Kategorie, Staj, Inv_cislo) VALUES (101, 1, 7)", false},
                 {"INSERT INTO Zvi_pol (Kategorie, Staj, Inv_cislo, mesic_zuctovani_vyr) VALUES (101, 1, 8, 2)", true},
                 {"INSERT INTO Zvi_pol (Kategorie, Staj, Inv_cislo, mesic_zuctovani_zar) VALUES (101, 1, 9, 1)", true},
                 {"INSERT INTO Zvi_hrom (Kategorie, Staj, Ksp, mesic_zuctovani) VALUES (201, 1, 5, 2)", true}};
    for (const Case& c : cases) {
        test::LivestockHerd herd;
        if (*c.rows) herd.db.exec(c.rows);
        // An opening row after the movement: the last row alone would let the window open.
        herd.db.exec("INSERT INTO Zvi_pol (Kategorie, Staj, Inv_cislo) VALUES (101, 1, 99)");
        herd.db.exec("INSERT INTO Zvi_hrom (Kategorie, Staj, Ksp) VALUES (201, 1, 5)");
        EXPECT_EQ(opening_balances_refusal(herd.db), c.refused ? refused : QString()) << c.rows;
    }
}
