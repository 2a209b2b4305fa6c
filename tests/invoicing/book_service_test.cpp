#include "invoicing/core/received/book_service.h"
#include "invoicing_install.h"
#include "received_book_fixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

// Rows 7 and 3 of the firm year, 3 of it again, and 5 of the year before; appended in that order.
void fill(store::Database& db) {
    test::book_row(db, 1, {{"Por_cislo", 7}, {"Rok", 2026}});
    test::book_row(db, 1, {{"Por_cislo", 3}, {"Rok", 2026}});
    test::book_row(db, 1, {{"Por_cislo", 3}, {"Rok", 2026}});
    test::book_row(db, 1, {{"Por_cislo", 5}, {"Rok", 2025}});
    test::book_row(db, 1, {{"Por_cislo", 12}, {"Rok", 2026}});
}

} // namespace

TEST(BookService, RenumbersTheFirmYearInBookOrder) {
    test::InvoicingInstall install;
    store::Database db(install.invoicingFolder());
    fill(db);
    EXPECT_EQ(renumber_book(db, 1, 2026), "Srovnání pořadových čísel do jednotné číselné řady úspěšně skončeno.");
    // The two rows numbered 3 keep their counter order; last year's row stays.
    EXPECT_EQ(test::order_numbers(db, 1), (QList<int>{3, 1, 2, 5, 4}));
}

TEST(BookService, MakesRoomAfterANumber) {
    test::InvoicingInstall install;
    store::Database db(install.invoicingFolder());
    fill(db);
    EXPECT_EQ(make_room_in_book(db, 1, 2026, 5, 5), "Prostor pro nové věty byl úspěšně vytvořen.");
    EXPECT_EQ(test::order_numbers(db, 1), (QList<int>{12, 3, 3, 5, 17}));
}

TEST(BookService, BlocksAndUnblocksEveryRow) {
    test::InvoicingInstall install;
    store::Database db(install.invoicingFolder());
    fill(db);
    EXPECT_EQ(block_book(db, 1, true), "Všechny věty byly zablokované.");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Kniha1 WHERE blok = 1").toInt(), 5);
    EXPECT_EQ(block_book(db, 1, false), "Všechny věty byly odblokované.");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Kniha1 WHERE blok = 0").toInt(), 5);
}

TEST(BookService, AFailurePartWayLeavesTheBookAsItWas) {
    test::InvoicingInstall install;
    store::Database db(install.invoicingFolder());
    fill(db);
    const auto fail_at_third = [](qint64 done, qint64) -> bool {
        if (done == 3) throw std::runtime_error("disk full");
        return true;
    };
    EXPECT_THROW(renumber_book(db, 1, 2026, fail_at_third), std::runtime_error);
    EXPECT_EQ(test::order_numbers(db, 1), (QList<int>{7, 3, 3, 5, 12}));
    EXPECT_THROW(make_room_in_book(db, 1, 2026, 0, 1, fail_at_third), std::runtime_error);
    EXPECT_EQ(test::order_numbers(db, 1), (QList<int>{7, 3, 3, 5, 12}));
    // "Přerušit" stops the run the same way.
    EXPECT_ANY_THROW(block_book(db, 1, true, [](qint64, qint64) { return false; }));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Kniha1 WHERE blok = 1").toInt(), 0);
}
