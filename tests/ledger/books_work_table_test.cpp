#include "books_fixture.h"
#include "ledger/core/books/cash_book_table.h"
#include "ledger/core/books/trial_balance_table.h"
#include "ledger/core/firm/firm_opening.h"

#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <tuple>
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
    EXPECT_FALSE(build_trial_balance_table(f.db(), period, true, interrupt, 10));  // read in parts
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

// By cost centre the work table holds, line for line and in the same order, the sums of the rows
// as SQLite rounds each amount to millionths, whatever the journal holds: blank and text keys and
// amounts, reals in whole-number columns, blobs, halves of a millionth, infinities.
TEST(BookWorkTables, TrialBalanceByCentreSumsEveryStoredValueAsSqlRoundsIt) {
    test::BooksFixture f;
    QStringList rows;  // Mesic_zuctovani, Rok_zuctovani, Su, Au, St, Kcs_MD, Kcs_Dal
    for (int i = 0; i < 700; ++i)  // more lines than one statement writes
        rows << QStringLiteral("(%1, 2026, %2, %3, %4, %5, %6)")
                    .arg(1 + i % 12)
                    .arg(100 + i % 350)
                    .arg(i % 2)
                    .arg(i % 3)
                    .arg(i % 4 ? QString::number(i * 0.0000005, 'g', 17) : QStringLiteral("NULL"))
                    .arg(QString::number(-i * 1.0000025, 'g', 17));
    rows << "(2, 2026, '311x', 0, NULL, '12,5', X'3132')" << "(2, 2026, '', 1.5, 2, '  7.25e-2xyz', NULL)"
         << "(3, 2026, 0.5, NULL, 1, 1e999, NULL)" << "(3, 2026, 1, 0, 1, NULL, -1e999)"
         << "(4, 2026, NULL, 0, 0, 5, 5)" << "(4, 2026, '0', 0, 0, 5, 5)"
         << "(5, 2026, 518, 0, 'A', 4503599627.3704955, -0.0000025)" << "(5, 'x', 518, 0, 0, 9e15, '1e3')"
         << "(6, 2026.7, 518, 2.0, 0, 0.0000025, 0.0000015)" << "(6, 2026, 518, 0, 0, 0.49999999999999994e-6, 1.25)";
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((f.firm.ledgerFolder() + "/Uctovano.db").toUtf8().constData(), &raw), SQLITE_OK);
        const QString sql = "PRAGMA ignore_check_constraints = ON; INSERT INTO Uctovano (Mesic_zuctovani, "
                            "Rok_zuctovani, Su, Au, St, Kcs_MD, Kcs_Dal) VALUES " + rows.join(", ");
        EXPECT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }

    using Key = std::tuple<int, int, int, int, int>;
    std::map<Key, std::pair<qint64, qint64>> sums;
    store::Query journal = f.db().query(QStringLiteral(
        "SELECT Su, Au, St, Rok_zuctovani, Mesic_zuctovani, CAST(round(Kcs_MD * 1000000) AS INTEGER), "
        "CAST(round(Kcs_Dal * 1000000) AS INTEGER) FROM Uctovano WHERE Su <> 0"));
    while (journal.next()) {
        auto& [md, dal] = sums[{int(journal.int64(0)), int(journal.int64(1)), int(journal.int64(2)),
                                int(journal.int64(3)), int(journal.int64(4))}];
        md += journal.int64(5);
        dal += journal.int64(6);
    }
    ASSERT_GT(sums.size(), 400u);

    // Read at once, and in parts on several cores.
    for (const qint64 rows_for_a_part : {qint64(100000), qint64(100)}) {
        SCOPED_TRACE(rows_for_a_part);
        const std::unique_ptr<WorkTable> table =
            build_trial_balance_table(f.db(), BookPeriod::of(2026, 1, 12), true, {}, rows_for_a_part);
        ASSERT_TRUE(table);
        store::Query lines = f.db().query(QStringLiteral("SELECT Su, Au, St, Rok_zuctovani, Mesic_zuctovani, Kcs_MD, "
                                                         "Kcs_Dal FROM %1 ORDER BY Pocitadlo")
                                              .arg(table->name()));
        auto expected = sums.begin();
        for (; lines.next() && expected != sums.end(); ++expected) {
            const auto& [su, au, st, year, month] = expected->first;
            SCOPED_TRACE(QStringLiteral("%1/%2/%3 %4-%5").arg(su).arg(au).arg(st).arg(year).arg(month).toStdString());
            EXPECT_EQ(Key(lines.int64(0), lines.int64(1), lines.int64(2), lines.int64(3), lines.int64(4)), expected->first);
            EXPECT_EQ(lines.value(5).toDouble(), double(expected->second.first) / 1e6);
            EXPECT_EQ(lines.value(6).toDouble(), double(expected->second.second) / 1e6);
        }
        EXPECT_EQ(expected, sums.end());
        EXPECT_FALSE(lines.next());
    }
}
