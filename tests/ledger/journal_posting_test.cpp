/*
 * Checks post_to_journal, the call that takes prepared rows and a PostingRequest, refuses bad
 * months and unbalanced documents, gives the rows of each month a batch and appends them all or
 * none. The tests run against a real SQLite journal in a temporary firm folder and read the table
 * back to see what landed. The request steers the run: its batch rule picks the number, and its
 * before_append hook may delay the rows or, with only_differences, replace them by what is still
 * missing. One test forks two writers to show that choosing a batch and appending under it cannot
 * interleave.
 */
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/posting/journal_differences.h"
#include "ledger/core/posting/journal_posting.h"
#include "ledger/core/tables/journal_table.h"
#include "support/firm_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QThread>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// db opens the folder of firm, which lives in temp, so the members must stay in this order. Tests
// post either through db or through the folder path; both reach the same journal.
struct PostingFixture {
    test::TempFolder temp;
    test::FirmFixture firm = test::make_ledger_firm(temp);
    store::Database db{firm.ledgerFolder()};

    int journal_count() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(); }
    // Closes `months` in the folder's control record, written under `file_name`.
    void close_months(std::initializer_list<int> months, const QString& file_name = ledger_control_file_name) {
        QDir folder(firm.ledgerFolder());
        // The lookup finds a record whatever the case of its name. Removing it first leaves the
        // folder with one control record, the one written below.
        const QString existing = ledger_control_path(folder.path());
        if (!existing.isEmpty()) QFile::remove(existing);
        LedgerControlRecord record;
        // The index is the month number itself, with 0 for the opening state, so no shift by one.
        for (int m : months) record.closed_months[m] = true;
        record.save(folder.filePath(file_name));
    }
};

// Fill one side only: Kcs is the sum of both, so 100 and 0 give an amount of 100. The document
// goes through toInt(), which turns text that is not a number into 0.
JournalRow row(int month, const QString& document, int su, double debit, double credit) {
    return {{"Mesic_zuctovani", month}, {"Doklad", document.toInt()}, {"Su", su},
            {"Kcs_MD", debit},           {"Kcs_Dal", credit},          {"Kcs", debit + credit}};
}

QList<JournalRow> balanced_document(int month, const QString& document = QStringLiteral("7")) {
    return {row(month, document, 518, 100, 0), row(month, document, 211, 0, 100)};
}

// The defaults of a run: a batch one above the highest in the month, and a debit and credit check
// for each document. Tests change single fields of the copy they get.
PostingRequest run_request(int year = 2026) {
    PostingRequest r;
    r.origin = QStringLiteral("mzdy 101");
    r.year = year;
    r.batch = BatchRule::highest_plus_one();
    r.balanced_documents = true;
    return r;
}

} // namespace

TEST(JournalPosting, AppendsAllRowsUnderTheMonthsBatchAndStampsThem) {
    PostingFixture f;
    f.db.insert(journal_table_name, {{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 3}, {"Davka", 4}, {"Su", 0}});
    // Batch 9 belongs to 2025, so it must not push up the batch of month 5 in 2026, which starts
    // at 1.
    f.db.insert(journal_table_name, {{"Rok_zuctovani", 2025}, {"Mesic_zuctovani", 5}, {"Davka", 9}});
    QList<JournalRow> rows = balanced_document(3);
    rows << balanced_document(5, QStringLiteral("8"));
    const PostingResult out = post_to_journal(f.firm.ledgerFolder(), rows, run_request());
    ASSERT_TRUE(out.posted()) << out.message.toStdString();
    // The rows span two months, so batches maps each month to its own number, while batch alone
    // gives that of month 3, the first month in the list.
    EXPECT_EQ(out.batch, 5);
    EXPECT_EQ(out.batches, (QMap<int, int>{{3, 5}, {5, 1}}));
    ASSERT_EQ(out.row_ids.size(), 4);
    // row_ids follow the order of the rows passed in: index 2 is the first row of document 8 in
    // month 5, hence batch 1 below.
    store::Query q = f.db.query(
        QStringLiteral("SELECT Davka, Rok_zuctovani, Puvod, Datum_Zapisu FROM Uctovano WHERE Pocitadlo = ?"),
        {out.row_ids[2]});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 2026);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("mzdy 101"));
    EXPECT_FALSE(q.value(3).isNull());

    // Counting only rows with an account, the row of batch 4 without one does not count.
    PostingRequest with_account = run_request();
    with_account.batch = BatchRule::highest_plus_one(true);
    EXPECT_EQ(post_to_journal(f.db, balanced_document(3, "9"), with_account).batch, 6);  // batch 5 above has Su
    PostingRequest entry = run_request();
    entry.batch = BatchRule::first_free();
    f.db.insert(journal_table_name, {{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 4}, {"Davka", 2}});
    // Month 4 holds nothing but batch 2, and the answer is 3: the unused number 1 below it is not
    // handed out.
    EXPECT_EQ(post_to_journal(f.db, balanced_document(4, "10"), entry).batch, 3);

    // The side a row leaves out or empty is stored as 0.
    const PostingResult one_sided = post_to_journal(
        f.db,
        {{{"Mesic_zuctovani", 3}, {"Doklad", "11"}, {"Su", 518}, {"Kcs_MD", 100.0}},
         {{"Mesic_zuctovani", 3}, {"Doklad", "11"}, {"Su", 211}, {"Kcs_MD", QVariant()}, {"Kcs_Dal", 100.0}}},
        run_request());
    ASSERT_TRUE(one_sided.posted()) << one_sided.message.toStdString();
    // In SQL a sum with a NULL side is NULL, so a row with an empty side would drop out of the
    // count. Both rows must read 100 + 0 or 0 + 100.
    EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Doklad = '11' AND Kcs_MD IS NOT NULL AND "
                                         "Kcs_Dal IS NOT NULL AND Kcs_MD + Kcs_Dal = 100"))
                  .toInt(),
              2);
}

TEST(JournalPosting, ClosedOrImpossibleMonthIsRefusedWithNothingWritten) {
    PostingFixture f;
    // Upper-case, as a control record copied from another system may be named.
    f.close_months({0, 3}, QStringLiteral("RID_UCET.IDX"));
    PostingRequest payroll = run_request();
    // The caller may supply its own wording for a closed month; without this function the general
    // text for a single entry is used.
    payroll.closed_month_text = [](int month) { return closed_month_run_text(month, 2026, QStringLiteral("mezd")); };
    // Months 0 to 12 exist; 13, -1 and a row with no month at all end in the same status. In the
    // last case 100 against 99.99 shows that a difference of 0.01 is enough to refuse a document.
    struct Case {
        const char* name;
        QList<JournalRow> rows;
        PostingRequest request;
        PostingResult::Status status;
        QString message;
    } const cases[] = {
        {"closed month, the entry's words", balanced_document(3), run_request(), PostingResult::Status::ClosedMonth,
         QStringLiteral("POZOR: tento měsíc je již uzavřený - nelze zapsat !!!")},
        {"closed month, the run's words", balanced_document(3), payroll, PostingResult::Status::ClosedMonth,
         QStringLiteral("Mesic 03/2026 je v účetnictví uzavřený,\r\nproto nelze zúčtování mezd spustit.")},
        {"a closed month among open ones", balanced_document(4) + balanced_document(3, "8"), run_request(),
         PostingResult::Status::ClosedMonth, closed_month_write_text()},
        {"month 13", balanced_document(13), run_request(), PostingResult::Status::NoSuchMonth,
         QStringLiteral("Takový měsíc neexistuje !!!")},
        {"month -1", balanced_document(-1), run_request(), PostingResult::Status::NoSuchMonth, no_such_month_text()},
        {"no month", {{{"Doklad", 1}, {"Su", 518}}}, run_request(), PostingResult::Status::NoSuchMonth,
         no_such_month_text()},
        {"unbalanced", {row(4, "7", 518, 100, 0), row(4, "7", 211, 0, 99.99)}, run_request(),
         PostingResult::Status::Unbalanced,
         QStringLiteral("Nesouhlasí podvojnost dokladu 7: Má dáti 100,00, Dal 99,99.")},
    };
    // The cases share one journal, so a row left by any of them would show in the count after the
    // loop, including the month 4 rows that precede a closed month in the same list.
    for (const Case& c : cases) {
        const PostingResult out = post_to_journal(f.db, c.rows, c.request);
        EXPECT_EQ(out.status, c.status) << c.name;
        EXPECT_EQ(out.message, c.message) << c.name;
        EXPECT_TRUE(out.row_ids.isEmpty()) << c.name;
    }
    EXPECT_EQ(f.journal_count(), 0);
    // No second control record was made beside the upper-case one.
    EXPECT_EQ(QDir(f.firm.ledgerFolder()).entryList({"*.idx", "*.IDX"}, QDir::Files).size(), 1);

    // The merge carries month 0 of another computer whatever its closure says; month 3 stays refused.
    PostingRequest merge = run_request();
    merge.month_zero_ignores_closure = true;
    EXPECT_TRUE(post_to_journal(f.db, balanced_document(0), merge).posted());
    EXPECT_EQ(post_to_journal(f.db, balanced_document(3), merge).status, PostingResult::Status::ClosedMonth);
}

TEST(JournalPosting, AFailureOnTheLastRowLeavesNothing) {
    PostingFixture f;
    // A TEMP trigger exists only on the connection that created it, so this test must post through
    // f.db; a posting by folder path would not meet it. The table needs its qualified name because
    // the trigger itself lives in the temp schema.
    f.db.exec(QStringLiteral("CREATE TEMP TRIGGER refuse_last BEFORE INSERT ON %1 WHEN NEW.Su = 999 "
                             "BEGIN SELECT RAISE(ABORT, 'zamítnuto'); END")
                  .arg(f.db.qualifiedName(journal_table_name)));
    QList<JournalRow> rows = balanced_document(3) + balanced_document(3, "8");
    // Zero on both sides keeps document 8 balanced at 100 to 100, so the checks pass and the
    // failure comes at the insert of the fifth row, after four have gone in.
    rows << row(3, "8", 999, 0, 0);
    const PostingResult out = post_to_journal(f.db, rows, run_request());
    EXPECT_EQ(out.status, PostingResult::Status::Failed);
    // The message tells the user that nothing was posted, while the database's own text is kept
    // apart in cause.
    EXPECT_TRUE(out.message.startsWith(QStringLiteral("Nic nebylo zaúčtováno"))) << out.message.toStdString();
    EXPECT_TRUE(out.cause.contains(QStringLiteral("zamítnuto"))) << out.cause.toStdString();
    EXPECT_EQ(f.journal_count(), 0);

    // A column the journal lacks never reaches a statement, and nothing lands either.
    rows.last() = row(3, "8", 518, 0, 0);
    // Account 518 no longer fires the trigger, so this column name is the one reason left to fail.
    // Names cannot be bound as parameters the way values can, so they have to be checked against
    // the table's columns.
    rows.last()[QStringLiteral("Su) VALUES (1); --")] = 1;
    EXPECT_EQ(post_to_journal(f.db, rows, run_request()).status, PostingResult::Status::Failed);
    EXPECT_EQ(f.journal_count(), 0);
}

TEST(JournalPosting, TwoProcessesPostingAtOnceGetTwoBatches) {
    PostingFixture f;
    // The pipe is a starting gate: both children block in read until the parent has forked the
    // second one and writes a byte for each.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    QList<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // With its own copy of the write end open, a child would wait forever if the parent
            // ended without writing; closed, read returns 0 and the child exits with 3.
            close(go[1]);
            char start = 0;
            if (read(go[0], &start, 1) != 1) _exit(3);
            PostingRequest request = run_request();
            // Holds the batch it took a while, so that the other writer asks for one meanwhile.
            request.before_append = [](store::Database&, QList<JournalRow>&) { QThread::msleep(300); };
            // Posts by folder path so that the child opens its own connection: an SQLite
            // connection must not be used across a fork, which rules out f.db here.
            const PostingResult out =
                post_to_journal(f.firm.ledgerFolder(), balanced_document(3, QString::number(10 + writer)), request);
            // _exit skips destructors and exit handlers, so the child neither tears down its copy
            // of the fixture nor goes on with the remaining tests.
            _exit(out.posted() ? 0 : 1);
        }
        children << pid;
    }
    close(go[0]);
    const char start[2] = {1, 1};
    ASSERT_EQ(write(go[1], start, 2), 2);
    close(go[1]);
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    store::Query q = f.db.query(
        QStringLiteral("SELECT Doklad, COUNT(DISTINCT Davka), MIN(Davka) FROM Uctovano GROUP BY Doklad ORDER BY 3"));
    QList<int> batches;
    while (q.next()) {
        EXPECT_EQ(q.value(1).toInt(), 1) << "document " << q.value(0).toInt();
        batches << q.value(2).toInt();
    }
    // Sorted by batch, because either writer may win. Had both read the highest batch before
    // either appended, this would be 1 and 1.
    EXPECT_EQ(batches, QList<int>({1, 2}));
}

TEST(JournalPosting, DifferencesPostingRunTwiceWritesNothingTheSecondTime) {
    PostingFixture f;
    // Another module's rows of the month count for the batch but are not netted.
    f.db.insert(journal_table_name, {{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 3}, {"Davka", 7}, {"Su", 518},
                                     {"Kcs_MD", 40.0}, {"Puvod", "zásoby"}});
    DifferenceRule rule;
    rule.year = 2026;
    rule.month = 3;
    rule.origin = QStringLiteral("DAZ 3");
    // Rows already posted and rows now wanted are compared per combination of these columns; the
    // common values are put on the difference rows that result.
    rule.key_columns = {"Su", "Au", "St"};
    rule.common = {{"Doklad", 55}, {"Text", "měsíční odpis"}};
    PostingRequest request = run_request();
    // Must equal rule.origin: the origin stamped on the rows of one run is how the next run knows
    // them as its own.
    request.origin = QStringLiteral("DAZ 3");
    request.month = 3;
    request.before_append = only_differences(rule);
    // The caller passes the full amount for the month each time and leaves it to the hook to work
    // out the difference.
    const auto depreciation = [](double amount) {
        return QList<JournalRow>{row(3, "55", 551, amount, 0), row(3, "55", 82, 0, amount)};
    };

    const PostingResult first = post_to_journal(f.db, depreciation(1000), request);
    ASSERT_TRUE(first.posted()) << first.message.toStdString();
    EXPECT_EQ(first.batch, 8);
    // Two rows, not three: had the 40 on account 518 been netted, a row to cancel it would have
    // come too.
    EXPECT_EQ(first.row_ids.size(), 2);
    const PostingResult again = post_to_journal(f.db, depreciation(1000), request);
    ASSERT_TRUE(again.posted());
    EXPECT_TRUE(again.row_ids.isEmpty());
    EXPECT_EQ(again.batch, 9);  // counted for the document's caption though nothing was written
    EXPECT_EQ(f.journal_count(), 3);

    // Lowered by 100: the same sides carry -100.
    const PostingResult lowered = post_to_journal(f.db, depreciation(900), request);
    ASSERT_EQ(lowered.row_ids.size(), 2);
    store::Query q = f.db.query(QStringLiteral("SELECT Su, Kcs_MD, Kcs_Dal, Text, Davka FROM Uctovano WHERE "
                                               "Pocitadlo IN (?, ?) ORDER BY Pocitadlo"),
                                {lowered.row_ids[0], lowered.row_ids[1]});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 551);
    // 1000 already posted and 900 wanted leave 900 - 1000 = -100 on the debit side; the amount is
    // not turned into a credit of 100.
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), -100);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("měsíční odpis"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 82);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), -100);
}
