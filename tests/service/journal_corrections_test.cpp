#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "service/core/journal/address_repair.h"
#include "service/core/journal/block_deletion.h"
#include "service/core/journal/bulk_correction.h"
#include "service/core/journal/document_balance.h"
#include "service/core/journal/month_change.h"
#include "shared/core/action_error.h"
#include "shared/core/address_book/address_table.h"
#include "support/child_processes.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::TempFolder;

namespace {

// A journal of the firm's year 2023 whose counters have gaps (1-3, 10-12, 20-23), as a journal
// does after rows were deleted: row n lies in month 1 + n % 3, document 100 + n, account 311/n%2.
struct GappedJournal {
    TempFolder temp;
    QString folder = temp.mkdir(QStringLiteral("Ucet"));
    store::Database db{folder};
    QList<qint64> counters{1, 2, 3, 10, 11, 12, 20, 21, 22, 23};

    GappedJournal() {
        db.createTable(ledger::journal_table_def());
        for (const qint64 n : counters)
            db.exec(QStringLiteral("INSERT INTO Uctovano (Pocitadlo, Mesic_zuctovani, Rok_zuctovani, Davka, Doklad, Su, Au, "
                                   "St, Vykon, Kcs_MD, Kcs_Dal, Dod_odb, Text, Cfa) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                    {n, 1 + n % 3, 2023, n % 3 == 0 ? 7 : 2, 100 + n, 311, n % 2, 1, 0, n % 2 ? 100.0 : 0.0,
                     n % 2 ? 0.0 : 100.0, n % 4, QStringLiteral("řádek %1").arg(n), 0.0});
    }
    QList<qint64> where(const QString& condition, const QVariantList& params = {}) {
        QList<qint64> ids;
        store::Query q = db.query(QStringLiteral("SELECT Pocitadlo FROM Uctovano WHERE %1 ORDER BY Pocitadlo").arg(condition),
                                  params);
        while (q.next()) ids << q.int64(0);
        return ids;
    }
};

} // namespace

TEST(BulkCorrection, PostingDateOfTheFirmsYearAndOfThisCentury) {
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {{"29022008", true},  {"29022009", false}, {"01012011", true}, {"31122099", true},
                 {"01012100", false}, {"31041999", false}, {"0101202", false}, {"32012023", false}};
    for (const Case& c : cases)
        EXPECT_EQ(!correction_posting_date(QString::fromLatin1(c.text), 2023).isNull(), c.accepted) << c.text;
    // A firm of an older year keeps its own dates.
    EXPECT_FALSE(correction_posting_date(QStringLiteral("15061999"), 1999).isNull());
}

TEST(BulkCorrection, StartNeedsAnOldValueBesidesTheMonthAndANewOne) {
    BulkCorrectionFields f;
    f.month = QStringLiteral("3");
    f.new_su = QStringLiteral("321");
    EXPECT_FALSE(bulk_correction_ready(f, 2023));
    f.old_su = QStringLiteral("311");
    EXPECT_TRUE(bulk_correction_ready(f, 2023));
    f.month = QStringLiteral("13");
    EXPECT_FALSE(bulk_correction_ready(f, 2023));
    f.month.clear();
    f.new_su.clear();
    f.new_date = QStringLiteral("01012024");
    EXPECT_TRUE(bulk_correction_ready(f, 2023));
    f.new_date = QStringLiteral("30022024");
    EXPECT_FALSE(bulk_correction_ready(f, 2023));
}

TEST(BulkCorrection, ChangesExactlyTheMatchingRowsOfTheMonth) {
    GappedJournal j;
    // Month 2 (counters 1, 10, 22) with AU 0: counters 10 and 22 only.
    BulkCorrectionFields f;
    f.month = QStringLiteral("2");
    f.old_au = QStringLiteral("0");
    f.new_su = QStringLiteral("321");
    f.new_partner = QStringLiteral("77");
    f.new_date = QStringLiteral("15022023");
    const BulkCorrectionCount count = run_bulk_correction(j.db, bulk_correction_of(f, 2023), 2023);
    EXPECT_EQ(j.where(QStringLiteral("Su = 321")), (QList<qint64>{10, 22}));
    EXPECT_EQ(j.where(QStringLiteral("Dod_odb = 77 AND Datum_Zuctovani = '2023-02-15'")), (QList<qint64>{10, 22}));
    EXPECT_EQ(count.debit, 0);
    EXPECT_EQ(count.credit, 2);
    // Nothing else of the rows moved.
    EXPECT_EQ(j.where(QStringLiteral("Mesic_zuctovani = 2")), (QList<qint64>{1, 10, 22}));
    EXPECT_EQ(bulk_correction_message(count), QStringLiteral("Počet provedených oprav:\nmá dáti: 0\n       dal: 2"));
}

TEST(BulkCorrection, MonthZeroTakesOpeningRowsOfTheYearAndRowsOfOtherYears) {
    GappedJournal j;
    j.db.exec(QStringLiteral("UPDATE Uctovano SET Mesic_zuctovani = 0 WHERE Pocitadlo = 3"));
    j.db.exec(QStringLiteral("UPDATE Uctovano SET Rok_zuctovani = 2022 WHERE Pocitadlo = 20"));
    BulkCorrection c;
    c.month = 0;
    c.old_values.su = 311;
    c.new_values.output = 9;
    run_bulk_correction(j.db, c, 2023);
    EXPECT_EQ(j.where(QStringLiteral("Vykon = 9")), (QList<qint64>{3, 20}));
}

TEST(MonthChange, MovesTheBlockByCounterUnderTheMonthsNextBatch) {
    GappedJournal j;
    // Counters 10-21 of the year: 10, 11, 12, 20, 21 into month 1, whose highest batch is 7.
    const MonthChangeResult r = run_month_change(j.db, {10, 21, 1}, 2023);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.changed, 5);
    EXPECT_EQ(r.batch, 8);
    EXPECT_EQ(j.where(QStringLiteral("Davka = 8 AND Mesic_zuctovani = 1")), (QList<qint64>{10, 11, 12, 20, 21}));
    EXPECT_EQ(j.where(QStringLiteral("Mesic_zuctovani = 1")), (QList<qint64>{3, 10, 11, 12, 20, 21}));
    // An empty month starts at batch 1; month 0 and another year are not moved.
    j.db.exec(QStringLiteral("UPDATE Uctovano SET Mesic_zuctovani = 0 WHERE Pocitadlo = 22"));
    j.db.exec(QStringLiteral("UPDATE Uctovano SET Rok_zuctovani = 2022 WHERE Pocitadlo = 23"));
    const MonthChangeResult empty = run_month_change(j.db, {22, 23, 9}, 2023);
    EXPECT_EQ(empty.changed, 0);
    EXPECT_EQ(run_month_change(j.db, {1, 2, 9}, 2023).batch, 1);
    EXPECT_EQ(j.where(QStringLiteral("Mesic_zuctovani = 9 AND Davka = 1")), (QList<qint64>{1, 2}));
}

TEST(MonthChange, RefusesAnUpperBoundAboveTheLastCounterAndStopsOnInterrupt) {
    GappedJournal j;
    EXPECT_FALSE(run_month_change(j.db, {20, 23, 5}, 2023).refused);
    EXPECT_TRUE(run_month_change(j.db, {20, 24, 4}, 2023).refused);
    EXPECT_TRUE(j.where(QStringLiteral("Mesic_zuctovani = 4")).isEmpty());
    // A journal long enough for the scan to report; "Přerušit" during it changes nothing.
    for (int i = 0; i < 60; ++i) j.db.insert(ledger::journal_table_name, {{"Mesic_zuctovani", 1}, {"Rok_zuctovani", 2023}});
    const MonthChangeResult r = run_month_change(j.db, {1, 80, 6}, 2023, [](qint64, qint64) { return false; });
    EXPECT_TRUE(r.interrupted);
    EXPECT_TRUE(j.where(QStringLiteral("Mesic_zuctovani = 6")).isEmpty());
    EXPECT_FALSE(month_change_ready(month_change_of(QStringLiteral("13"), QStringLiteral("1"), QStringLiteral("2"))));
    EXPECT_FALSE(month_change_ready(month_change_of(QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("4"))));
    EXPECT_TRUE(month_change_ready(month_change_of(QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("5"))));
}

TEST(AddressRepair, CopiesTheFirstAddressOfThePartner) {
    GappedJournal j;
    j.db.createTable(address_table_def());
    j.db.insert(address_table, {{"Cislo", 1}, {"Radek1", "Agro a.s."}, {"Radek4", "Tábor"}});
    j.db.insert(address_table, {{"Cislo", 1}, {"Radek1", "Druhá"}});
    j.db.insert(address_table, {{"Cislo", 2}, {"Radek1", "Mlýn"}});
    // Partners: counter n has n % 4; partner 3 is missing from the book, 0 is none.
    EXPECT_EQ(repair_journal_addresses(j.db, 1), 2);
    EXPECT_EQ(j.where(QStringLiteral("A1 = 'Agro a.s.' AND A4 = 'Tábor'")), (QList<qint64>{1, 21}));
    EXPECT_TRUE(j.where(QStringLiteral("A1 IS NOT NULL AND Dod_odb <> 1")).isEmpty());
    EXPECT_EQ(repair_journal_addresses(j.db, std::nullopt), 5);
    EXPECT_EQ(j.where(QStringLiteral("A1 = 'Mlýn'")), (QList<qint64>{2, 10, 22}));
    EXPECT_EQ(repair_journal_addresses(j.db, 3), 0);
}

TEST(BlockDeletion, WorkTableHoldsTheRowsOutsideTheBlockRenumbered) {
    GappedJournal j;
    const JournalState built = build_journal_without_block(j.db, 10, 20);
    EXPECT_EQ(built.rows, 10);
    store::Query q = j.db.query(QStringLiteral("SELECT Pocitadlo, Doklad, Cfa, Vykon, Text FROM Uc_prac ORDER BY Pocitadlo"));
    QList<int> documents;
    qint64 expected = 1;
    while (q.next()) {
        EXPECT_EQ(q.int64(0), expected++);
        documents << q.value(1).toInt();
        EXPECT_TRUE(q.value(2).isNull());  // Cfa 0 arrives blank
        EXPECT_TRUE(q.value(3).isNull());
    }
    EXPECT_EQ(documents, (QList<int>{101, 102, 103, 121, 122, 123}));
    EXPECT_FALSE(j.db.tableDef(block_work_table).field(QStringLiteral("Kontrola")));

    const QString backups = j.temp.file(QStringLiteral("zalohy"));
    const QString kept = replace_journal_by_work_table(j.db, backups, QStringLiteral("AGRO23"), built,
                                                       QDateTime(QDate(2023, 5, 4), QTime(10, 11, 12)));
    EXPECT_EQ(QFileInfo(kept).fileName(), QStringLiteral("AGRO23 Uctovano 2023-05-04 10.11.12.db"));
    EXPECT_EQ(j.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(), 6);
    EXPECT_FALSE(j.db.tableExists(block_work_table));
    store::Database old(backups);
    EXPECT_EQ(old.scalar(QStringLiteral("SELECT COUNT(*) FROM \"AGRO23 Uctovano 2023-05-04 10.11.12.db\"")).toInt(), 10);
}

TEST(BlockDeletion, JournalChangedMeanwhileOrStornoKeepsTheJournal) {
    GappedJournal j;
    const JournalState built = build_journal_without_block(j.db, 1, 3);
    j.db.insert(ledger::journal_table_name, {{"Mesic_zuctovani", 4}, {"Rok_zuctovani", 2023}, {"Kcs_MD", 5.0}});
    EXPECT_THROW(replace_journal_by_work_table(j.db, j.temp.file("zalohy"), "AGRO23", built), ActionError);
    EXPECT_EQ(j.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(), 11);
    drop_block_work_table(j.db);
    EXPECT_FALSE(QFileInfo::exists(j.folder + QStringLiteral("/Uc_prac.db")));
    EXPECT_THROW(replace_journal_by_work_table(j.db, j.temp.file("zalohy"), "AGRO23", journal_state(j.db)),
                 ActionError);
}

TEST(BlockDeletion, ARowChangedByAnotherProgramKeepingCountAndTotalsIsNotLost) {
    GappedJournal j;
    const JournalState built = build_journal_without_block(j.db, 1, 3);
    store::Database other(j.folder);
    other.exec(QStringLiteral("UPDATE Uctovano SET Text = 'opraveno jinde' WHERE Pocitadlo = 21"));
    try {
        replace_journal_by_work_table(j.db, j.temp.file("zalohy"), "AGRO23", built);
        ADD_FAILURE() << "the journal was replaced";
    } catch (const ActionError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("mezitím změnil"))) << e.what();
    }
    EXPECT_EQ(j.db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(), 10);
    EXPECT_EQ(j.db.scalar(QStringLiteral("SELECT Text FROM Uctovano WHERE Pocitadlo = 21")).toString(), "opraveno jinde");
}

TEST(BrokenDocuments, ADeletionOrMonthChangeThatCutsADocumentIsListed) {
    GappedJournal j;
    // Document 308 of January: 100 Kč on both sides, one row inside the block 10-12, one outside.
    j.db.exec(QStringLiteral("UPDATE Uctovano SET Doklad = 308 WHERE Pocitadlo IN (12, 21)"));
    ASSERT_EQ(j.where(QStringLiteral("Doklad = 308 AND Mesic_zuctovani = 1")), (QList<qint64>{12, 21}));
    EXPECT_EQ(documents_unbalanced_without_block(j.db, 10, 12),
              QStringList{QStringLiteral("doklad 308 (měsíc 1): MD 100,00, Dal 0,00")});
    EXPECT_TRUE(documents_unbalanced_without_block(j.db, 10, 21).isEmpty());  // the whole document goes
    EXPECT_TRUE(documents_unbalanced_without_block(j.db, 1, 3).isEmpty());
    EXPECT_EQ(documents_split_by_month_change(j.db, 10, 12, 5),
              QStringList{QStringLiteral("doklad 308: část v měsíci 1, část by přešla do měsíce 5")});
    EXPECT_TRUE(documents_split_by_month_change(j.db, 10, 12, 1).isEmpty());
    EXPECT_TRUE(documents_split_by_month_change(j.db, 12, 21, 5).isEmpty());
    EXPECT_TRUE(broken_documents_question({QStringLiteral("doklad 308")}).endsWith(QStringLiteral("Opravdu pokračovat?")));
}

TEST(BlockDeletion, KilledMidwayLeavesTheJournalWhole) {
    GappedJournal j;
    for (int i = 0; i < 100; ++i) j.db.insert(ledger::journal_table_name, {{"Mesic_zuctovani", 1}, {"Rok_zuctovani", 2023}});
    const JournalState before = journal_state(j.db);
    const QString folder = j.folder;
    for (const int step : {1, 3}) {
        const bool killed = morvel::test::killed_at_step(
            step, [](std::function<void()>) {},
            [&] {
                store::Database db(folder);
                build_journal_without_block(db, 5, 50, [step, n = 0](qint64, qint64) mutable {
                    if (++n == step) raise(SIGKILL);
                    return true;
                });
            });
        EXPECT_TRUE(killed);
        store::Database db(folder);
        EXPECT_EQ(journal_state(db), before);
    }
}
