#include "books_fixture.h"
#include "ledger/core/books/cash_book_table.h"
#include "ledger/core/books/trial_balance_table.h"
#include "ledger/core/firm/firm_opening.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::ledger;

// "Přerušit" during a build stops it before the next row; no work table stays behind.
TEST(BookWorkTables, InterruptedBuildsLeaveNoTable) {
    test::BooksFixture f;
    for (int i = 0; i < 60; ++i) f.add({{2, 2026, 9, 211, 2, 1.0, {}}});
    const BookPeriod period = BookPeriod::of(2026, 2, 3);
    qint64 reported = 0;
    const RunProgress interrupt = [&](qint64 done, qint64 total) {
        reported = done;
        EXPECT_GT(total, done);
        return false;
    };
    EXPECT_FALSE(build_trial_balance_table(f.db(), period, true, interrupt));
    EXPECT_EQ(reported, book_progress_step);
    EXPECT_FALSE(build_cash_book_table(f.db(), 211, -1, period, interrupt));
    EXPECT_TRUE(f.work_tables(QStringLiteral("OP")).isEmpty());
    EXPECT_TRUE(f.work_tables(QStringLiteral("PK")).isEmpty());

    std::unique_ptr<WorkTable> table = build_cash_book_table(f.db(), 211, -1, period, [](qint64, qint64) { return true; });
    ASSERT_TRUE(table);
    EXPECT_EQ(f.work_tables(QStringLiteral("PK")), QStringList{table->name()});
    table.reset();
    EXPECT_TRUE(f.work_tables(QStringLiteral("PK")).isEmpty());
}

// A run killed midway leaves its work table; the next opening of the firm, with no other program
// at it, removes it.
TEST(BookWorkTables, ATableOfAKilledRunGoesWhenTheFirmIsOpened) {
    test::BooksFixture f;
    for (int i = 0; i < 60; ++i) f.add({{2, 2026, 9, 211, 2, 1.0, {}}});
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        store::Database db(f.firm.ledgerFolder());
        build_trial_balance_table(db, BookPeriod::of(2026, 1, 12), true, [](qint64 done, qint64) {
            if (done > 0) raise(SIGKILL);
            return true;
        });
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(f.work_tables(QStringLiteral("OP")).size(), 1);

    f.firm.makeCurrent();
    LedgerSession opened;
    opened.firm = f.firm.firm();
    opened.year = f.firm.year();
    zaloz_soubory(opened, {});
    EXPECT_TRUE(f.work_tables(QStringLiteral("OP")).isEmpty());
    EXPECT_EQ(opened.database().scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(), 17 + 60);
}
