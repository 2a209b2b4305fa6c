#include "year_end_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// Runs the transfer until killed; a byte on `progress` after each run.
[[noreturn]] void transfer_forever(const test::YearEndFixture& f, int progress) {
    try {
        for (;;) {
            if (!f.transfer().refusal.isEmpty()) _exit(2);
            const char done = 1;
            if (write(progress, &done, 1) != 1) _exit(3);
        }
    } catch (...) {
        _exit(1);
    }
}

bool run_finished(int progress) {
    pollfd watch{progress, POLLIN, 0};
    char done = 0;
    return poll(&watch, 1, 20000) == 1 && read(progress, &done, 1) == 1;
}

} // namespace

TEST(YearEndReliability, AKilledTransferLeavesTheNextYearsJournalWhole) {
    test::YearEndFixture f;
    f.transfer();
    test::add_rows(f.nextLedgerFolder(), {{1, 2027, 1, 221, 0, 0, 800, 0}, {1, 2027, 1, 211, 0, 0, 0, 800}});
    constexpr int whole = 14 + 2;  // the opening state and January's two rows
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> pause_us(0, 60000);
    for (int round = 0; round < 25; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(progress[0]);
            transfer_forever(f, progress[1]);
        }
        close(progress[1]);
        const bool started = run_finished(progress[0]);
        usleep(static_cast<useconds_t>(pause_us(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(progress[0]);
        ASSERT_TRUE(started) << "no transfer finished in round " << round;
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
