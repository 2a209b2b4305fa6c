/*
 * Tests the small-asset register and its disposals at the database level, without windows. Lines
 * are built with item(), stored by save_small_asset, and read back either singly by row or as
 * lists that numbers() reduces to inventory numbers, so that one comparison checks both content
 * and order. A disposal touches two tables: it adds a row to Dhim_vyr and lowers the line in Dhim,
 * and the tests check that the two change together or not at all.
 */
#include "assets/core/small_assets/small_asset_disposal.h"
#include "assets/core/small_assets/small_asset_list.h"
#include "assets/core/tables/asset_tables.h"
#include "assets_install.h"
#include "shared/core/action_error.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

// The number and name go in as typed; capitals and the total are the work of save_small_asset, so
// tests must read the line back to see them.
SmallAsset item(const char* number, const char* name, int room, int group, int pieces = 1, double price = 100) {
    SmallAsset a;
    a.number = QString::fromUtf8(number);
    a.name = QString::fromUtf8(name);
    a.room = room;
    a.group = group;
    a.pieces = pieces;
    a.price = price;
    return a;
}

QStringList numbers(const QList<SmallAsset>& items) {
    QStringList out;
    for (const SmallAsset& a : items) out << a.number;
    return out;
}

} // namespace

// Saving works out 3 * 250.5 = 751.5 and turns number and keys into capitals, accented letters
// included.
TEST(SmallAssetRegister, StoresTheTotalAndCapitalsAndRefusesNoPieces) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    SmallAsset a = item("ab-1", "Židle", 1, 2, 3, 250.5);
    a.keys = "modrá";
    // Keeping the row in a ties the later save to this line. That save is refused with an
    // exception, and the stored line still has its 3 pieces.
    a.row = save_small_asset(session.database(), a);
    const SmallAsset stored = read_small_asset(session.database(), a.row);
    EXPECT_EQ(stored.number, "AB-1");
    EXPECT_EQ(stored.keys, QString::fromUtf8("MODRÁ"));
    EXPECT_DOUBLE_EQ(stored.total, 751.5);

    a.pieces = 0;
    EXPECT_THROW(save_small_asset(session.database(), a), ActionError);
    EXPECT_EQ(read_small_asset(session.database(), a.row).pieces, 3);
}

TEST(SmallAssetRegister, FiltersCombineAndNumbersSortByValue) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    save_small_asset(db, item("10", "STOLNÍ LAMPA", 12, 28));
    save_small_asset(db, item("2", "Lampička", 12, 5));
    save_small_asset(db, item("1", "Skříň", 3, 28));
    save_small_asset(db, item("A7", "Lampa 100%", 12, 28));

    // Numeric numbers sort by value, so 2 comes before 10, and A7 with its letter follows them.
    EXPECT_EQ(numbers(list_small_assets(db, {})), QStringList({"1", "2", "10", "A7"}));
    // Name order ignores case: Skříň comes before STOLNÍ LAMPA, although a capital T sorts before
    // a small k by character code.
    EXPECT_EQ(numbers(list_small_assets(db, {}, SmallAssetOrder::Name)), QStringList({"A7", "2", "1", "10"}));
    SmallAssetFilter lamp;
    // The text is found anywhere in the name and in either case, so it matches STOLNÍ LAMPA as
    // well as Lampička.
    lamp.name = "lamp";
    EXPECT_EQ(numbers(list_small_assets(db, lamp)), QStringList({"2", "10", "A7"}));
    lamp.name = "0%";  // no wildcard
    EXPECT_EQ(numbers(list_small_assets(db, lamp)), QStringList({"A7"}));
    SmallAssetFilter both;
    // Both conditions must hold: number 2 is in room 12 but group 5, and number 1 is in group 28
    // but room 3.
    both.room = 12;
    both.group = 28;
    EXPECT_EQ(numbers(list_small_assets(db, both)), QStringList({"10", "A7"}));
    both.room = 99;
    EXPECT_TRUE(list_small_assets(db, both).isEmpty());
}

TEST(SmallAssetRegister, ViewsByRoomPersonAndGroup) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    // Room 7 goes in before room 2 to show that entries come back by number, not in order of
    // insertion.
    db.insert(rooms_table, {{"Cislo", 7}, {"Nazev", QString::fromUtf8("Kancelář")}});
    db.insert(rooms_table, {{"Cislo", 2}, {"Nazev", "Sklad"}});
    // Persons keep their name in Jmeno and rooms in Nazev, yet both are read through the same name
    // field of CodeListEntry.
    db.insert(persons_table, {{"Cislo", 1}, {"Jmeno", QString::fromUtf8("Novák")}});
    SmallAsset a = item("B2", "Stůl", 7, 3);
    a.person = 1;
    save_small_asset(db, a);
    // Saved after B2 and in small letters, it is still listed first, as A1.
    save_small_asset(db, item("a1", "Lampa", 7, 4));

    const QList<CodeListEntry> rooms = code_list_entries(db, CodeListKind::Rooms);
    ASSERT_EQ(rooms.size(), 2);
    EXPECT_EQ(rooms[0].number, 2);
    EXPECT_EQ(rooms[1].name, QString::fromUtf8("Kancelář"));
    EXPECT_EQ(numbers(small_assets_of(db, CodeListKind::Rooms, 7)), QStringList({"A1", "B2"}));
    EXPECT_TRUE(small_assets_of(db, CodeListKind::Rooms, 2).isEmpty());
    EXPECT_EQ(code_list_entries(db, CodeListKind::Persons).front().name, QString::fromUtf8("Novák"));
    EXPECT_EQ(numbers(small_assets_of(db, CodeListKind::Persons, 1)), QStringList({"B2"}));
    EXPECT_EQ(numbers(small_assets_of(db, CodeListKind::Groups, 4)), QStringList({"A1"}));
}

TEST(SmallAssetDisposal, WritesTheDisposalAndLowersTheLine) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    SmallAsset a = item("5", "Židle", 4, 2, 5, 300);
    a.keys = "KL";
    const qint64 row = save_small_asset(db, a);

    // The allowed range runs from 1 to the pieces left, so both 6 of 5 and 0 are turned down.
    EXPECT_FALSE(disposal_effect(read_small_asset(db, row), 6).allowed());
    EXPECT_FALSE(disposal_effect(read_small_asset(db, row), 0).allowed());
    // Taking 2 of 5 pieces at 300 writes a disposal of 600 and leaves 3 pieces worth 900. The
    // month 3 goes to Mes_vyr, and the absent document number is stored as null, not as 0.
    dispose_small_asset(db, row, {2, 3, std::nullopt, "rozbité"});
    const SmallAsset after = read_small_asset(db, row);
    EXPECT_EQ(after.pieces, 3);
    EXPECT_DOUBLE_EQ(after.total, 900);
    store::Query q = db.query("SELECT Kusy, Cena, Celkem, Doklad, Mes_vyr, Klice, Mistnost FROM Dhim_vyr");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 600);
    EXPECT_TRUE(q.value(3).isNull());
    EXPECT_EQ(q.value(4).toInt(), 3);
    // The disposal row carries the line's keys and room itself, so it can be read without the
    // register.
    EXPECT_EQ(q.value(5).toString(), "KL");
    EXPECT_EQ(q.value(6).toInt(), 4);

    // All the rest: the line stays with no pieces.
    dispose_small_asset(db, row, {3, 5, 17, ""});
    // A disposal may bring a line down to 0 pieces, which save_small_asset would refuse. A further
    // disposal then throws and adds no row, so the count stays at 2.
    EXPECT_EQ(read_small_asset(db, row).pieces, 0);
    EXPECT_THROW(dispose_small_asset(db, row, {1, 5, 17, ""}), ActionError);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Dhim_vyr").toInt(), 2);
}

TEST(SmallAssetDisposal, AFailureAfterTheDisposalRowLeavesBothTablesAsTheyWere) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    const qint64 row = save_small_asset(db, item("5", "Židle", 4, 2, 5, 300));
    // The last argument is called once the disposal row is written. Its exception has to reach the
    // caller unchanged and undo that row, otherwise Dhim_vyr would list 2 pieces that Dhim still
    // counts.
    EXPECT_THROW(dispose_small_asset(db, row, {2, 3, 1, ""}, [] { throw std::runtime_error("disk full"); }),
                 std::runtime_error);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Dhim_vyr").toInt(), 0);
    EXPECT_EQ(read_small_asset(db, row).pieces, 5);
}

// The month is checked as typed text, so an empty field gets a message of its own, apart from the
// one for numbers outside 1 to 12. An empty result means that the month is accepted.
TEST(SmallAssetDisposal, MonthMessages) {
    EXPECT_EQ(disposal_month_refusal(""), QString::fromUtf8("Nezadali jste měsíc vyřazení."));
    for (const char* bad : {"0", "13"}) EXPECT_EQ(disposal_month_refusal(bad), QString::fromUtf8("Měsíc vyřazení je chybný."));
    EXPECT_TRUE(disposal_month_refusal("12").isEmpty());
}
