#include "books_fixture.h"
#include "ledger/core/books/cash_book_table.h"
#include "ledger/core/books/trial_balance_table.h"
#include "ledger/core/books/work_table.h"

#include <gtest/gtest.h>

#include <set>

using namespace morvel;
using namespace morvel::ledger;

TEST(WorkTable, NamesNeverCollideAndTheTableGoesWithTheRun) {
    test::BooksFixture f;
    const store::TableDef def = store::TableBuilder(QStringLiteral("X")).autoInc("Pocitadlo").integer("N");
    {
        // Ten runs at once among ten possible names: each gets its own table.
        std::vector<WorkTable> tables;
        for (int i = 0; i < 10; ++i) tables.emplace_back(f.db(), QStringLiteral("ZZ"), def, 10);
        std::set<QString> names;
        for (const WorkTable& t : tables) names.insert(t.name());
        EXPECT_EQ(names.size(), 10u);
        EXPECT_EQ(f.work_tables(QStringLiteral("ZZ")).size(), 10);
        EXPECT_THROW(WorkTable(f.db(), QStringLiteral("ZZ"), def, 10), store::StoreError);
    }
    EXPECT_TRUE(f.work_tables(QStringLiteral("ZZ")).isEmpty());
}

// "Přerušit" during a build stops it before the next row; no work table stays behind.
TEST(WorkTable, InterruptedBuildsLeaveNoTable) {
    test::BooksFixture f;
    for (int i = 0; i < 60; ++i) f.add({{2, 2026, 9, 211, 2, 1.0, {}}});
    const BookPeriod period = BookPeriod::of(2026, 2, 3);
    long long reported = 0;
    RunProgress interrupt([&](long long done, long long total) {
        reported = done;
        EXPECT_GT(total, done);
        return false;
    });
    EXPECT_FALSE(build_trial_balance_table(f.db(), period, interrupt));
    EXPECT_EQ(reported, RunProgress::every);
    EXPECT_FALSE(build_cash_book_table(f.db(), 211, -1, period, interrupt));
    EXPECT_TRUE(f.work_tables(QStringLiteral("OP")).isEmpty());
    EXPECT_TRUE(f.work_tables(QStringLiteral("PK")).isEmpty());

    RunProgress go_on([](long long, long long) { return true; });
    std::optional<WorkTable> table = build_cash_book_table(f.db(), 211, -1, period, go_on);
    ASSERT_TRUE(table);
    EXPECT_EQ(f.work_tables(QStringLiteral("PK")), QStringList{table->name()});
    table.reset();
    EXPECT_TRUE(f.work_tables(QStringLiteral("PK")).isEmpty());
}
