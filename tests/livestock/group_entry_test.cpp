#include "livestock/core/entry/entry_choices.h"
#include "livestock/core/entry/group_entry.h"
#include "livestock/core/entry/group_transfer.h"
#include "livestock_herd.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// Sows kept as a group by the piece (202, central register) in stables 1-3 and 5; stable 3 is
// another holding than 1 and 2.
struct Sows : test::LivestockHerd {
    Sows() {
        livestock::Category c;
        c.number = 202;
        c.name = QStringLiteral("Prasnice");
        c.record_kind = GroupRecords;
        c.price_unit = PerPiece;
        c.in_register = true;
        c.permitted_movements = QStringLiteral("51,02,48,98,49,99,20,50");
        c.permitted_stables = QStringLiteral("01-03,05,02");
        save_category(db, c);
        stable(3, QStringLiteral("Výkrm"), 333);
        db.exec("UPDATE Staje SET Cislo_UE = 111 WHERE Staj IN (1, 2)");
        lists.load(db);
    }

    GroupEntryForm form(int panel, int movement, const char* pieces, const char* price) {
        GroupEntryForm f;
        f.panel = panel;
        f.movement = movement;
        f.category = 202;
        f.stable = 1;
        f.date = QStringLiteral("12.3.2026");
        f.document = QStringLiteral("77");
        f.pieces = QString::fromLatin1(pieces);
        f.price = QString::fromLatin1(price);
        f.text = QStringLiteral("prasnice");
        f.partner = QStringLiteral("4711");
        f.kg_entered = false;
        return f;
    }

    QStringList rows() {
        QStringList out;
        store::Query q = db.query("SELECT Pohyb, Staj, Ksp, Kgp, Cenap, Kcsp, odkud_kam FROM Zvi_hrom ORDER BY Pocitadlo");
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toInt())
                       .arg(q.value(3).toDouble())
                       .arg(q.value(4).toDouble())
                       .arg(q.value(5).toDouble())
                       .arg(q.value(6).toDouble());
        return out;
    }
};

} // namespace

TEST(LivestockGroupEntry, ChoicesExpandStableRangesAndLeaveOutTheArrivingSides) {
    Sows farm;
    QList<int> stables;
    for (const CategoryStableChoice& c : category_stable_choices(farm.lists, 2))
        if (c.category == 202) stables << c.stable;
    EXPECT_EQ(stables, QList<int>({1, 2, 3, 5}));
    EXPECT_TRUE(category_stable_choices(farm.lists, 2).front().text.contains(QStringLiteral("stáj 01 - Kravín")));
    QStringList movements;
    for (const MovementChoice& m : movement_choices(farm.lists, *farm.lists.category(202))) movements << m.text;
    EXPECT_EQ(movements, QStringList({"02 - nákup", "20 - přírůstek", "50 - neznámý pohyb", "51 - prodej",
                                      "98 - přesun minus", "99 - převod minus"}));
    EXPECT_EQ(target_stables(*farm.lists.category(202), 2), QList<int>({1, 3, 5}));

    Category reversed = *farm.lists.category(202);
    reversed.permitted_stables = QStringLiteral("05-03");
    EXPECT_TRUE(target_stables(reversed, 0).isEmpty());
}

TEST(LivestockGroupEntry, PanelFollowsTheRecordKindAndTheMovement) {
    const auto panel = [](int kind, int number, bool pieces = true, bool kg = true) {
        return entry_panel(kind, MovementType{0, number, {}, 0, pieces, kg, 0}, 20, 21);
    };
    EXPECT_EQ(panel(GroupRecords, 51), 11);
    EXPECT_EQ(panel(GroupRecords, 2, false, true), 11);
    EXPECT_EQ(panel(GroupRecords, 2, false, false), 12);
    EXPECT_EQ(panel(GroupRecords, 99), 13);
    EXPECT_EQ(panel(GroupRecords, 98), 14);
    EXPECT_EQ(panel(GroupRecords, 48), 0);
    EXPECT_EQ(panel(GroupRecords, 50), 0);
    EXPECT_EQ(panel(ItemRecords, 1), 21);
    EXPECT_EQ(panel(ItemRecordsWithAssets, 52), 22);
    EXPECT_EQ(panel(ItemRecords, 52), 29);
    EXPECT_EQ(panel(ItemRecords, 20), 23);
    EXPECT_EQ(panel(ItemRecordsWithAssets, 20), 0);
    EXPECT_EQ(panel(ItemRecordsWithAssets, 98), 24);
    EXPECT_EQ(panel(ItemRecords, 98), 27);
    EXPECT_EQ(panel(ItemRecordsWithAssets, 99), 25);
    EXPECT_EQ(panel(ItemRecords, 99), 28);
    EXPECT_EQ(panel(ItemRecordsWithAssets, 21), 26);
    EXPECT_EQ(panel(ItemRecords, 21), 30);
}

TEST(LivestockGroupEntry, CheckListsWhatIsMissingAndTheTotalRoundsHalvesToTheEvenHaller) {
    Sows farm;
    GroupEntryForm empty = farm.form(11, 51, "", "");
    empty.date.clear();
    empty.document.clear();
    empty.partner.clear();
    empty.kg_entered = true;
    EXPECT_EQ(check_group_entry(empty, farm.lists, 3, 2026).lines,
              QStringList({"Nezadali jste datum.", "Zadejte číslo dokladu.", "Zadejte kusy.", "Zadejte kilogramy.",
                           "Zadejte cenu.", "Zadejte \"odkud-kam\"."}));

    struct Case {
        const char* date;
        QStringList lines;
    } dates[] = {{"31.3.2026", {}},
                 {"1.4.2026", {"Datum větší než", "   účtovaný měsíc"}},
                 {"15.3.2025", {}},
                 {"31.2.2026", {"Datum 31.2.2026 není platné."}}};
    for (const Case& c : dates) {
        GroupEntryForm f = farm.form(11, 51, "1", "10");
        f.date = QString::fromLatin1(c.date);
        EXPECT_EQ(check_group_entry(f, farm.lists, 3, 2026).lines, c.lines) << c.date;
    }

    EXPECT_DOUBLE_EQ(check_group_entry(farm.form(11, 51, "1", "0,125"), farm.lists, 3, 2026).total, 0.12);
    EXPECT_DOUBLE_EQ(check_group_entry(farm.form(11, 51, "3", "0,125"), farm.lists, 3, 2026).total, 0.38);
}

TEST(LivestockGroupEntry, RemovalWritesOneRowWithItsSigns) {
    Sows farm;
    RecordWriter w = farm.writer(3);
    w.stock().merge(202, 1, 8, 0, 9600, 0);
    ASSERT_TRUE(write_group_entry(w, farm.lists, farm.form(11, 51, "5", "1200"), 2026));
    EXPECT_EQ(farm.rows(), QStringList({"51|1|-5|0|1200|-6000|4711"}));
    EXPECT_EQ(w.stock().stock(202, 1).pieces, 3);
    EXPECT_DOUBLE_EQ(w.stock().stock(202, 1).crowns, 3600);
}

TEST(LivestockGroupEntry, MoveOfTheLastPiecesCarriesTheWholeRestToTheNewStable) {
    Sows farm;
    RecordWriter w = farm.writer(3);
    w.stock().merge(202, 1, 7, 0, 8123.45, 0);
    GroupEntryForm move = farm.form(14, 98, "7", "1000");
    move.target_stable = 3;
    ASSERT_TRUE(write_group_entry(w, farm.lists, move, 2026));
    // Stable 3 is another holding: the leaving row names where they go, the arriving one whence.
    EXPECT_EQ(farm.rows(), QStringList({"98|1|-7|0|1000|-8123.45|333", "48|3|7|0|1000|8123.45|111"}));
    EXPECT_EQ(w.stock().stock(202, 1).pieces, 0);
    EXPECT_NEAR(w.stock().stock(202, 1).crowns, 0, 1e-9);
    EXPECT_DOUBLE_EQ(w.stock().stock(202, 3).crowns, 8123.45);
    EXPECT_EQ(w.stock_defaults().stable, 1);

    // Within one holding neither row names a partner.
    move.pieces = QStringLiteral("1");
    move.target_stable = 2;
    w.stock().merge(202, 1, 1, 0, 500, 0);
    ASSERT_TRUE(write_group_entry(w, farm.lists, move, 2026));
    EXPECT_EQ(farm.rows().mid(2), QStringList({"98|1|-1|0|1000|-500|0", "48|2|1|0|1000|500|0"}));
}

TEST(LivestockGroupEntry, RefusedMoveWritesNothing) {
    Sows farm;
    RecordWriter w = farm.writer(3);
    w.stock().merge(202, 1, 7, 0, 7000, 0);
    struct Case {
        const char* pieces;
        int target;
        const char* date;
        QString line;
    } cases[] = {{"2", 0, "12.3.2026", "Zadejte novou stáj."},
                 {"0", 3, "12.3.2026", "Přesouvané kusy musí být víc než 0."},
                 {"-2", 3, "12.3.2026", "Přesouvané kusy musí být víc než 0."},
                 {"2", 3, "32.3.2026", "Datum 32.3.2026 není platné."}};
    for (const Case& c : cases) {
        GroupEntryForm move = farm.form(14, 98, c.pieces, "1000");
        move.target_stable = c.target;
        move.date = QString::fromLatin1(c.date);
        QStringList refusal;
        EXPECT_FALSE(write_group_entry(w, farm.lists, move, 2026, &refusal)) << c.pieces;
        EXPECT_EQ(refusal, QStringList{c.line});
    }
    EXPECT_TRUE(farm.rows().isEmpty());
    EXPECT_EQ(w.stock().stock(202, 1).pieces, 7);
}

TEST(LivestockGroupEntry, ValueChangeWritesTheEnteredCrownsAlsoOnAnEmptyStock) {
    Sows farm;
    RecordWriter w = farm.writer(3);
    GroupEntryForm f = farm.form(12, 20, "", "");
    f.partner.clear();
    EXPECT_EQ(check_group_entry(f, farm.lists, 3, 2026).lines, QStringList{"Zadejte koruny."});
    EXPECT_EQ(value_change_crowns(QStringLiteral("1"), QStringLiteral("0,85")), QStringLiteral("0,85"));
    EXPECT_EQ(value_change_crowns(QStringLiteral("120"), QStringLiteral("0,85")), QStringLiteral("102"));
    EXPECT_EQ(value_change_crowns(QStringLiteral("x"), QStringLiteral("0,85")), QString());
    // No pieces in stock: the increase is still the 102 Kč entered, not "the whole rest" of 0.
    f.crowns = QStringLiteral("102");
    ASSERT_TRUE(write_group_entry(w, farm.lists, f, 2026));
    // A decrease of value with pieces in stock: negated, pieces and kilograms stay.
    w.stock().merge(202, 1, 5, 0, 5000, 0);
    f.movement = 51;
    f.crowns = QStringLiteral("250,50");
    ASSERT_TRUE(write_group_entry(w, farm.lists, f, 2026));
    EXPECT_EQ(farm.rows(), (QStringList{"20|1|0|0|0|102|0", "51|1|0|0|0|-250.5|0"}));
    const StockLine s = w.stock_defaults();
    EXPECT_EQ(s.pieces, 5);
    EXPECT_DOUBLE_EQ(s.crowns, 5000 + 102 - 250.5);
}

// A removal, move or transfer takes no more than the group holds, and a movement that asks for
// pieces takes at least one; the refusal names the stock and nothing is written.
TEST(LivestockGroupEntry, RemovalBeyondTheStockAndZeroPiecesAreRefused) {
    Sows farm;
    RecordWriter w = farm.writer(3);
    w.stock().merge(202, 1, 360, 0, 622616, 0);
    const QString stock = QStringLiteral("Kategorie 202 ve stáji 01 má jen 360 ks, 0,00 kg, 622 616,00 Kč.");
    struct Case {
        int panel, movement;
        const char* pieces;
        const char* price;
        QStringList lines;
    } cases[] = {{11, 51, "400", "1700", {stock, "Nelze ubrat 400 ks."}},
                 {14, 98, "361", "1700", {stock, "Nelze ubrat 361 ks."}},
                 {11, 51, "200", "4000", {stock, "Nelze ubrat 800 000,00 Kč."}},
                 {12, 51, "", "", {stock, "Nelze ubrat 700 000,00 Kč."}},
                 {11, 51, "0", "1700", {"Kusy musí být víc než 0."}},
                 {11, 2, "0", "1700", {"Kusy musí být víc než 0."}}};
    for (const Case& c : cases) {
        GroupEntryForm f = farm.form(c.panel, c.movement, c.pieces, c.price);
        f.target_stable = 2;
        if (c.panel == 12) f.crowns = QStringLiteral("700000");
        QStringList refusal;
        EXPECT_FALSE(write_group_entry(w, farm.lists, f, 2026, &refusal)) << c.pieces;
        EXPECT_EQ(refusal, c.lines) << c.pieces;
    }
    EXPECT_TRUE(farm.rows().isEmpty());

    GroupTransferForm transfer;
    transfer.category = 202;
    transfer.stable = 1;
    transfer.date = QStringLiteral("12.3.2026");
    transfer.document = QStringLiteral("78");
    transfer.pieces = QStringLiteral("361");
    transfer.price = QStringLiteral("1700");
    transfer.target_category = 202;
    QStringList refusal;
    EXPECT_FALSE(write_group_transfer(w, farm.lists, transfer, 2026, &refusal));
    EXPECT_EQ(refusal, (QStringList{stock, "Nelze ubrat 361 ks."}));

    // The whole stock may leave: the last pieces take what is left of the value.
    ASSERT_TRUE(write_group_entry(w, farm.lists, farm.form(11, 51, "360", "1800"), 2026));
    EXPECT_EQ(farm.rows(), QStringList({"51|1|-360|0|1800|-622616|4711"}));
}
