#include "journal_entry_fixture.h"
#include "ledger/core/entry/journal_write.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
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

// Writes documents until killed; a byte on `progress` after each one lets the test kill it in
// the middle of its work however slow the machine is.
[[noreturn]] void write_documents_forever(const test::EntryFixture& f, int first_number, int progress) {
    try {
        store::Database db(f.firm.ledgerFolder());
        for (int number = first_number;; ++number) {
            EntryDocument doc = test::general_document(QString::number(number));
            for (int line = 1; line <= lines_of(number); ++line)
                test::set_line(doc, line,
                               {QString::number(line * 10 + number % 7) + ",25", "518", "", "5", "8", "211"});
            if (!write_document(db, doc, f.rules, 2026, DateValue::now()).written()) _exit(2);
            const char written = 1;
            if (write(progress, &written, 1) != 1) _exit(3);
        }
    } catch (...) {
        _exit(1);
    }
}

// Waits until the writer has finished its first document; false after ten seconds without one.
bool first_document_written(int progress) {
    pollfd watch{progress, POLLIN, 0};
    char written = 0;
    return poll(&watch, 1, 10000) == 1 && read(progress, &written, 1) == 1;
}

} // namespace

TEST(JournalEntryReliability, AWriterKilledAtAnyMomentLeavesOnlyWholeDocuments) {
    test::EntryFixture f;
    std::mt19937 random(20260317);
    std::uniform_int_distribution<int> pause_us(0, 40000);
    for (int round = 0; round < 40; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(progress[0]);
            write_documents_forever(f, (round + 1) * 100000, progress[1]);
        }
        close(progress[1]);
        const bool started = first_document_written(progress[0]);
        usleep(static_cast<useconds_t>(pause_us(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(progress[0]);
        ASSERT_TRUE(started) << "writer wrote nothing in round " << round;
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself in round " << round;
    }
    // The journal still takes a document after the last interrupted write.
    EntryDocument doc = test::general_document(QStringLiteral("5"));
    test::set_line(doc, 1, {"1", "518", "", "5", "8", "211"});
    ASSERT_TRUE(write_document(f.db, doc, f.rules, 2026, DateValue::now()).written());

    store::Query q =
        f.db.query(QStringLiteral("SELECT Doklad, COUNT(*), SUM(Kcs_MD), SUM(Kcs_Dal), COUNT(DISTINCT Davka) "
                                  "FROM Uctovano GROUP BY Doklad"));
    int documents = 0;
    while (q.next()) {
        const int number = q.value(0).toInt();
        ++documents;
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
                    if (!write_document(db, doc, f.rules, 2026, DateValue::now()).written()) _exit(2);
                }
            } catch (...) {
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
    EXPECT_EQ(f.journal_count(), 2 * 2 * kDocuments);
    EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT COUNT(DISTINCT Davka) FROM Uctovano")).toInt(),
              2 * kDocuments);
    EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT Davka FROM Uctovano GROUP BY Davka "
                                         "HAVING COUNT(DISTINCT Doklad) > 1)"))
                  .toInt(),
              0);
}
