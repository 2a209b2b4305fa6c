#include "year_end_fixture.h"

#include "support/child_processes.h"

#include <gtest/gtest.h>

#include <random>

using namespace morvel;
using namespace morvel::ledger;

TEST(YearEndReliability, AKilledTransferLeavesTheNextYearsJournalWhole) {
    test::YearEndFixture f;
    f.transfer();
    test::add_rows(f.nextLedgerFolder(), {{1, 2027, 1, 221, 0, 0, 800, 0}, {1, 2027, 1, 211, 0, 0, 0, 800}});
    constexpr int whole = 14 + 2;  // the opening state and January's two rows
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> pause_us(0, 60000);
    for (int round = 0; round < 25; ++round) {
        const test::KilledChild child =
            test::kill_during_rounds([&] { return f.transfer().refusal.isEmpty(); }, pause_us(random));
        ASSERT_TRUE(child.went_round) << "no transfer finished in round " << round;
        store::Database next(f.nextLedgerFolder());
        ASSERT_EQ(next.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), whole) << "round " << round;
        ASSERT_EQ(next.scalar("SELECT COUNT(*) FROM Uctovano WHERE Mesic_zuctovani = 1").toInt(), 2) << "round " << round;
    }
    // The next run after the last kill still goes through and clears what the killed one left.
    ASSERT_TRUE(f.transfer().refusal.isEmpty());
    store::Database next(f.nextLedgerFolder());
    EXPECT_EQ(next.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), whole);
    EXPECT_FALSE(next.tableExists(QStringLiteral("UUU")));
}
