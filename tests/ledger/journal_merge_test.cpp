/*
 * Runs merge_remote_journal between two temporary firm folders and checks what it leaves in both
 * Uctovano tables. A test seeds the journals, merges, then compares the outcome with the row
 * counts, because a merge moves rows: they appear here and vanish there, or nothing changes here.
 * A refusal arrives in the MergeOutcome, while a folder without a journal raises FileError. The
 * check that a folder belongs to this firm and year, remote_firm_mismatch, is called directly.
 */
#include "year_end_fixture.h"

#include "ledger/core/merge/journal_merge.h"
#include "platform/file_error.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// This computer's FIRMA26 and the other computer's copy of it, each with a journal.
struct MergeFixture {
    // Declaration order is construction order: the folders must exist before the firms are made in
    // them, and db opens a ledger folder already made. Destruction runs backwards, so db goes
    // before here_temp.
    test::TempFolder here_temp, there_temp;
    test::FirmFixture here = test::make_ledger_firm(here_temp);
    test::FirmFixture there = test::make_ledger_firm(there_temp);
    store::Database db{here.ledgerFolder()};
    LedgerControlRecord control;

    // Copies control at the moment of the call, so closed months must be set before merging.
    MergeOutcome merge(bool include_opening = false) {
        MergeRequest r;
        r.remote_firm_folder = there.firmFolder();
        r.include_opening = include_opening;
        r.year = 2026;
        r.control = control;
        return merge_remote_journal(db, r);
    }
    // Opens a fresh connection for each count, so the figure comes from the other journal's file
    // and not from the merge's own connection.
    int remote_rows() const {
        return store::Database(there.ledgerFolder()).scalar("SELECT COUNT(*) FROM Uctovano").toInt();
    }
    QString batches_of(int month) {
        store::Query q = db.query("SELECT DISTINCT Davka FROM Uctovano WHERE Mesic_zuctovani = ? AND Datum_Zapisu IS "
                                  "NOT NULL ORDER BY Davka",
                                  {month});
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out.join(',');
    }
};

} // namespace

TEST(JournalMerge, RowsTakeTheNextBatchOfTheirMonthAndTheOtherJournalIsEmptied) {
    MergeFixture f;
    // Month 3 here already has batches 1 to 4, so the incoming batch 1 must become 5; month 5 is
    // empty here, so its incoming batch 2 becomes 1.
    for (int batch = 1; batch <= 4; ++batch) test::add_rows(f.here.ledgerFolder(), {{3, 2026, batch, 211, 0, 0, 1, 0}});
    test::add_rows(f.there.ledgerFolder(), {{3, 2026, 1, 518, 0, 0, 100.5, 0, {{"Text", "nafta"}, {"Dod_odb", 7}}},
                                            {3, 2026, 1, 211, 0, 0, 0, 100.5},
                                            {5, 2026, 2, 221, 0, 0, 40, 0},
                                            {5, 2026, 2, 602, 0, 0, 0, 40},
                                            {0, 2026, 0, 211, 0, 0, 9, 0}});
    const MergeOutcome out = f.merge();
    ASSERT_TRUE(out.merged()) << out.refusal.toStdString();
    // The month 0 row stays out of the count and the sums: 100.5 + 40 = 140.5 on each side,
    // without its 9.
    EXPECT_EQ(out.count, 4);
    EXPECT_DOUBLE_EQ(out.debit, 140.5);
    EXPECT_DOUBLE_EQ(out.credit, 140.5);
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Uctovano WHERE Mesic_zuctovani = 3 AND Davka = 5").toInt(), 2);
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Uctovano WHERE Mesic_zuctovani = 5 AND Davka = 1").toInt(), 2);
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Uctovano WHERE Mesic_zuctovani = 0").toInt(), 0);
    EXPECT_EQ(f.db.scalar("SELECT Dod_odb FROM Uctovano WHERE Text = 'nafta'").toInt(), 7);
    EXPECT_EQ(f.remote_rows(), 0);  // month 0 went too, as the window warns
    // Nothing is left to merge twice.
    const MergeOutcome again = f.merge();
    EXPECT_EQ(again.count, 0);
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), 8);
}

TEST(JournalMerge, TheOtherJournalThatCannotBeEmptiedKeepsItsRowsAndNothingIsPostedHere) {
    MergeFixture f;
    test::add_rows(f.there.ledgerFolder(), {{3, 2026, 1, 518, 0, 0, 100.5, 0}, {3, 2026, 1, 211, 0, 0, 0, 100.5}});
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((f.there.ledgerFolder() + "/Uctovano.db").toUtf8().constData(), &raw), SQLITE_OK);
        // The trigger is stored in the database file, not in this connection, so it outlives the
        // close below and stops the DELETE that the merge sends over its own connection.
        ASSERT_EQ(sqlite3_exec(raw, "CREATE TRIGGER nemazat BEFORE DELETE ON Uctovano BEGIN SELECT RAISE(ABORT, 'disk je plný'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    const MergeOutcome out = f.merge();
    EXPECT_FALSE(out.merged());
    EXPECT_EQ(out.count, 0);
    // Posted here with the other journal still full would post the same rows again next time.
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), 0);
    EXPECT_EQ(f.remote_rows(), 2);
}

TEST(JournalMerge, NothingOfThisYearLeavesTheOtherJournalAlone) {
    MergeFixture f;
    // Neither row qualifies: one is month 0, the other belongs to 2025. With nothing to post the
    // other journal is not emptied, whereas in the first test the month 0 row was deleted along
    // with the merged ones.
    test::add_rows(f.there.ledgerFolder(), {{0, 2026, 0, 211, 0, 0, 9, 0}, {4, 2025, 1, 211, 0, 0, 9, 0}});
    EXPECT_EQ(f.merge().count, 0);
    EXPECT_EQ(f.remote_rows(), 2);
}

TEST(JournalMerge, ARowInAMonthClosedHereStopsTheRun) {
    MergeFixture f;
    f.control.closed_months[3] = true;
    // The row of open month 4 comes first, yet it is not posted either: one row in closed month 3
    // refuses the whole run, and include_opening does not lift that.
    test::add_rows(f.there.ledgerFolder(), {{4, 2026, 1, 211, 0, 0, 9, 0}, {3, 2026, 1, 211, 0, 0, 0, 9}});
    const MergeOutcome out = f.merge(true);
    EXPECT_EQ(out.refusal, QStringLiteral("Na vzdáleném počítači existuje záznam běžného roku,\r\n"
                                          "který spadá do uzavřeného měsíce v tomto počítači."));
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), 0);
    EXPECT_EQ(f.remote_rows(), 2);
}

TEST(JournalMerge, WithTheOpeningStateRowsOfEarlierYearsKeepTheirYear) {
    MergeFixture f;
    // Closing month 0 does not hold back the opening state: the month 0 row below is still merged.
    f.control.closed_months[0] = true;
    test::add_rows(f.there.ledgerFolder(), {{0, 2026, 0, 211, 0, 0, 9, 0},
                                            {11, 2025, 6, 311, 0, 0, 50, 0, test::item(3, 25001)},
                                            {2, 2026, 1, 211, 0, 0, 0, 9}});
    const MergeOutcome out = f.merge(true);
    ASSERT_TRUE(out.merged()) << out.refusal.toStdString();
    EXPECT_EQ(out.count, 3);
    EXPECT_EQ(f.db.scalar("SELECT Rok_zuctovani FROM Uctovano WHERE Su = 311").toInt(), 2025);
    // Batch 6 is kept; renumbered like the current year's rows it would be 1, as this journal
    // starts empty.
    EXPECT_EQ(f.db.scalar("SELECT Davka FROM Uctovano WHERE Su = 311").toInt(), 6);
    EXPECT_EQ(f.db.scalar("SELECT Rok_zuctovani FROM Uctovano WHERE Mesic_zuctovani = 0").toInt(), 2026);
    EXPECT_EQ(f.remote_rows(), 0);
}

TEST(JournalMerge, TheOtherFolderMustBeThisFirmsYear) {
    MergeFixture f;
    const FirmSetup here = read_firm_setup(f.db);
    EXPECT_TRUE(remote_firm_mismatch(here, 2026, f.there.firmFolder()).isEmpty());

    test::TempFolder other_temp;
    test::FirmFixture other = test::make_ledger_firm(other_temp, QStringLiteral("JINA25"));
    store::Database other_db(other.ledgerFolder());
    write_firm_setup(other_db, {"Jiná farma a.s.", "", "", "87654321", ""});
    // Differences are collected one per line, so the user sees all three at once and not just the
    // first.
    EXPECT_EQ(remote_firm_mismatch(here, 2026, other.firmFolder()),
              QStringLiteral("- IČ je 87654321, zde 12345679\n"
                             "- název firmy je \"Jiná farma a.s.\", zde \"Zkušební firma s.r.o.\"\n"
                             "- složka patří roku 2025, zde 2026"));
    EXPECT_EQ(remote_firm_mismatch(here, 2026, other_temp.path()), QStringLiteral("- ve složce chybí Ucet/Setup.db"));
}

TEST(JournalMerge, ThisFirmsOwnFolderAndAFolderWithoutAJournalAreRefused) {
    MergeFixture f;
    test::add_rows(f.here.ledgerFolder(), {{4, 2026, 1, 211, 0, 0, 9, 0}});
    MergeRequest r;
    r.remote_firm_folder = f.here.firmFolder();
    r.year = 2026;
    // Refused through the outcome, not by an exception, and the single row is neither doubled nor
    // deleted.
    EXPECT_FALSE(merge_remote_journal(f.db, r).merged());
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), 1);
    r.remote_firm_folder = f.here_temp.mkdir("prazdna");
    EXPECT_THROW(merge_remote_journal(f.db, r), FileError);
}
