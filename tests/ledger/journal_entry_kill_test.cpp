/*
 * Stresses write_document with real processes on one journal: forty writers killed at random
 * moments, then two programs writing side by side. Each writer is a child process with its own
 * Database; the parent reads the journal afterwards through the fixture's connection and judges it
 * by SQL counts and sums. In the kill test the document numbers are chosen so that the parent can
 * work out from the number alone how many rows to expect.
 */
#include "journal_entry_fixture.h"
#include "ledger/core/entry/journal_write.h"
#include "ledger/core/tables/journal_table.h"

#include "support/child_processes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// Document n has (n % 5) + 1 balanced lines, so two rows per line.
int lines_of(int number) {
    return number % 5 + 1;
}

// Writes the next document; the test kills it in the middle of one.
bool write_next_document(const test::EntryFixture& f, std::optional<store::Database>& db, int& number) {
    if (!db) db.emplace(f.firm.ledgerFolder());
    EntryDocument doc = test::general_document(QString::number(number));
    for (int line = 1; line <= lines_of(number); ++line)
        test::set_line(doc, line, {QString::number(line * 10 + number % 7) + ",25", "518", "", "5", "8", "211"});
    // Raised before the write, so the next call uses a new number whatever the outcome of this
    // one.
    ++number;
    return write_document(*db, doc, f.rules, 2026, DateValue::now()).written();
}

} // namespace

TEST(JournalEntryReliability, AWriterKilledAtAnyMomentLeavesOnlyWholeDocuments) {
    test::EntryFixture f;
    // A fixed seed repeats the same pauses on every run, though the point where the kill lands
    // still depends on the machine.
    std::mt19937 random(20260317);
    std::uniform_int_distribution<int> pause_us(0, 40000);
    for (int round = 0; round < 40; ++round) {
        std::optional<store::Database> db;  // opened by the writer process
        // Rounds start at 100000, 200000 and so on, so their numbers stay apart unless one round
        // writes 100000 documents.
        int number = (round + 1) * 100000;
        const test::KilledChild child =
            test::kill_during_rounds([&] { return write_next_document(f, db, number); }, pause_us(random));
        ASSERT_TRUE(child.went_round) << "writer wrote nothing in round " << round;
        ASSERT_TRUE(child.killed) << "writer stopped by itself in round " << round;
    }
    // The journal still takes a document after the last interrupted write.
    EntryDocument doc = test::general_document(QStringLiteral("5"));
    // Document 5 needs one line, since 5 % 5 + 1 = 1, to pass the same row check as the others.
    test::set_line(doc, 1, {"1", "518", "", "5", "8", "211"});
    ASSERT_TRUE(write_document(f.db, doc, f.rules, 2026, DateValue::now()).written());

    store::Query q =
        f.db.query(QStringLiteral("SELECT Doklad, COUNT(*), SUM(Kcs_MD), SUM(Kcs_Dal), COUNT(DISTINCT Davka) "
                                  "FROM Uctovano GROUP BY Doklad"));
    int documents = 0;
    while (q.next()) {
        const int number = q.value(0).toInt();
        ++documents;
        // A document cut short would show fewer rows than its number promises; 100003, for
        // example, needs 4 lines and so 8 rows.
        EXPECT_EQ(q.value(1).toInt(), 2 * lines_of(number)) << "document " << number << " is partial";
        EXPECT_NEAR(q.value(2).toDouble(), q.value(3).toDouble(), 0.001) << "document " << number;
        EXPECT_EQ(q.value(4).toInt(), 1) << "document " << number;
    }
    EXPECT_GT(documents, 40); // every round wrote at least one document, plus the last one
}

TEST(JournalEntryReliability, TwoProgramsWritingAtOnceNeverShareABatch) {
    test::EntryFixture f;
    constexpr int kDocuments = 15;
    std::vector<pid_t> writers;
    for (int program = 1; program <= 2; ++program) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            try {
                store::Database db(f.firm.ledgerFolder());
                for (int i = 0; i < kDocuments; ++i) {
                    EntryDocument doc = test::general_document(QString::number(program * 1000 + i));
                    test::set_line(doc, 1, {"10", "518", "", "5", "8", "211"});
                    // The other program may hold the journal longer than a window waits (a loaded
                    // machine): told so, the writer tries again, as the user would.
                    WriteOutcome out;
                    do out = write_document(db, doc, f.rules, 2026, DateValue::now());
                    while (out.status == WriteOutcome::Status::JournalInUse && db.tableExists(journal_table_name));
                    if (!out.written()) _exit(2);
                }
            } catch (...) {
                // Children leave through _exit, which skips the cleanup they inherited from the
                // parent, such as the fixture's destructors. Status 1 means an exception, 2 a
                // document left unwritten.
                _exit(1);
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    for (pid_t pid : writers) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Two programs times 15 documents times two rows make 60 rows, and each of the 30 documents
    // must have a batch of its own.
    EXPECT_EQ(f.journal_count(), 2 * 2 * kDocuments);
    EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT COUNT(DISTINCT Davka) FROM Uctovano")).toInt(),
              2 * kDocuments);
    EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT Davka FROM Uctovano GROUP BY Davka "
                                         "HAVING COUNT(DISTINCT Doklad) > 1)"))
                  .toInt(),
              0);
}
