#include "shared/core/action_error.h"
#include "stock_fixture.h"

#include <sqlite3.h>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

// A fault of the card's file that strikes only when the card is written: a trigger put into the
// file by another connection, as a full disk or a damaged page would refuse the write.
void break_card_writes(const QString& cards_file) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(cards_file.toUtf8().constData(), &raw), SQLITE_OK);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TRIGGER refuse BEFORE UPDATE ON cenik BEGIN SELECT RAISE(ABORT, 'disk I/O'); END;",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << error;
    sqlite3_close(raw);
}

int movement_count(store::Database& db) { return db.scalar("SELECT COUNT(*) FROM Pohyby").toInt(); }

} // namespace

TEST(MovementTransaction, ACardThatCannotBeWrittenLeavesNoMovement) {
    test::StockFolder f;
    StockCard card = f.card("T");
    record_movement(f.db, f.control, card.id, test::StockFolder::receipt(2, 5));
    const QString file = f.db.tableFile(cards_table);
    f.db = store::Database(f.temp.path());  // let go of the files while the other connection writes
    break_card_writes(file);

    EXPECT_ANY_THROW(record_movement(f.db, f.control, card.id, test::StockFolder::receipt(3, 5)));
    EXPECT_EQ(movement_count(f.db), 1);
    const StockCard after = *read_card(f.db, card.id);
    EXPECT_EQ(after.quantity, 2);
    EXPECT_EQ(after.value, 10);
}

TEST(MovementTransaction, CallerTransactionTakesBothBackWhenItFailsLater) {
    test::StockFolder f;
    StockCard card = f.card("T");
    EXPECT_THROW(f.db.transaction([&] {
        append_movement(f.db, f.control, card.id, test::StockFolder::receipt(3, 5));
        throw ActionError("invoice line refused");
    }),
                 ActionError);
    EXPECT_EQ(movement_count(f.db), 0);
    EXPECT_EQ(read_card(f.db, card.id)->quantity, 0);
}

TEST(MovementTransaction, CodesAboveNinetyNineAndMissingCardsAreRefused) {
    test::StockFolder f;
    StockCard card = f.card("T");
    EXPECT_THROW(record_movement(f.db, f.control, card.id, test::StockFolder::receipt(1, 1, 100)), ActionError);
    EXPECT_THROW(record_movement(f.db, f.control, card.id + 1, test::StockFolder::receipt(1, 1)), ActionError);
    EXPECT_EQ(movement_count(f.db), 0);
}

TEST(MovementTransaction, InvoicingFindsTheCardByItsIdentity) {
    test::StockFolder f;
    f.card("a1");
    const StockCard second = f.card("B2");
    const auto found = find_card(f.db, 1, 5, "b2");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, second.id);
    EXPECT_FALSE(find_card(f.db, 2, 5, "B2"));
}
