#include "demo/demo_firm.h"
#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/core/livestock_session.h"
#include "livestock/core/posting/livestock_journal_posting.h"
#include "livestock/core/posting/posting_rules.h"
#include "livestock/core/posting/posting_work.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace morvel;
using namespace morvel::livestock;

// The demonstration farm's January: every permitted movement has its rule, the month posts into the ledger's
// journal balanced in its one document and equal to the working papers, and a second posting adds
// nothing.
TEST(DemoLivestockPosting, JanuaryOfTheHerdPostsBalancedAndOnlyOnce) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    LivestockSession session;
    session.firm = "DEMO26";
    ASSERT_TRUE(open_livestock_firm(session, temp.file("root/data"), temp.file("root")).refusal.isEmpty());
    ASSERT_TRUE(session.ledgerIsLocal());
    store::Database& db = session.database();

    const RuleCompleteness completeness = check_rule_completeness(
        session.lists.categories(), read_livestock_posting_rules(db, RuleOrder::ByCategory));
    EXPECT_EQ(completeness.missing, QStringList());
    // The breeding herd's removals have a second rule each (the residual value): listed as needless.
    EXPECT_EQ(completeness.needless, QStringList({"   kategorie 103, pohyb 51", "   kategorie 103, pohyb 52",
                                                  "   kategorie 103, pohyb 53"}));

    const LivestockLedger ledger{session.ledgerFolder, session.mainComputerFolder};
    EXPECT_EQ(settle_livestock_ledger(ledger).label, QString::fromUtf8("Účetnictví se vede na tomto počítači."));
    const PostingMonth month{1, session.year, true, true, session.control.gain_movement,
                             session.control.increase_movement};
    const PostingWork work = build_posting_work(db, session.lists, month);
    ASSERT_TRUE(work.ok()) << work.errors.join("\n").toStdString();
    QSet<int> blocks;
    double papers_debit = 0, papers_credit = 0;
    for (const PostingWorkRow& r : work.rows) {
        blocks << r.block;
        if (r.accounts[0]) papers_debit += r.amount;
        if (r.accounts[4]) papers_credit += r.amount;
    }
    EXPECT_EQ(blocks, QSet<int>({GroupBlock, RemovalBlock, DepreciationBlock}));

    const ledger::PostingResult out = post_livestock_month(work.rows, ledger, {1, session.year, 9001});
    ASSERT_TRUE(out.posted()) << out.message.toStdString();
    ASSERT_FALSE(out.row_ids.isEmpty());
    store::Database journal(session.ledgerFolder);
    store::Query q = journal.query("SELECT Doklad, SUM(Kcs_MD), SUM(Kcs_Dal), COUNT(*), MIN(Davka), MAX(Davka) "
                                   "FROM Uctovano WHERE Puvod LIKE 'zv%' GROUP BY Doklad");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 9001);
    EXPECT_NEAR(q.value(1).toDouble(), q.value(2).toDouble(), 0.001);
    EXPECT_NEAR(q.value(1).toDouble(), papers_debit, 0.001);
    EXPECT_NEAR(q.value(2).toDouble(), papers_credit, 0.001);
    EXPECT_EQ(q.value(3).toInt(), out.row_ids.size());
    EXPECT_EQ(q.value(4).toInt(), out.batch);
    EXPECT_EQ(q.value(5).toInt(), out.batch);
    EXPECT_FALSE(q.next());

    const ledger::PostingResult again = post_livestock_month(work.rows, ledger, {1, session.year, 9001});
    ASSERT_TRUE(again.posted());
    EXPECT_TRUE(again.row_ids.isEmpty());
    EXPECT_EQ(again.batch, out.batch + 1);
}

// A farm laid out before the posting existed gets the rules and January at the next start of
// `make run`; a farm where a month was entered keeps what it has.
TEST(DemoLivestockPosting, AnOlderFarmGetsItsRulesAndJanuaryOnce) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    const auto count = [&](const char* sql) {
        store::Database db(temp.file("root/data/DEMO26/Zodoziv"));
        return db.scalar(QString::fromLatin1(sql)).toInt();
    };
    const int rules = count("SELECT COUNT(*) FROM Predpis"), january = count("SELECT COUNT(*) FROM Zvi_hrom WHERE mesic_zuctovani = 1");
    ASSERT_GT(rules, 0);
    ASSERT_GT(january, 0);
    {
        store::Database db(temp.file("root/data/DEMO26/Zodoziv"));
        db.exec("DELETE FROM Predpis");
        db.exec("DELETE FROM Zvi_hrom WHERE mesic_zuctovani = 1");
        db.exec("UPDATE Zvi_pol SET mesic_zuctovani_vyr = NULL, Pohyb_vyr = NULL, Datum_vyrazeni = NULL");
    }
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Predpis"), rules);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Zvi_hrom WHERE mesic_zuctovani = 1"), january);
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Zvi_hrom WHERE mesic_zuctovani = 1"), january);
}
