/*
 * Tests the path from livestock records and posting rules to rows in the ledger journal.
 * PostingFarm prepares a livestock folder and a separate ledger folder; a test saves rules, writes
 * movements or inserts animals, builds a month's rows with work(), and lets post() write them to
 * Uctovano, where journal_rows() reads them back. Further tests cover the checks and bulk copy of
 * rules, the document lists and a ledger kept in another folder. Rules must be saved before the
 * month is built, since a used movement without one gives errors and no rows.
 */
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/tables/ledger_tables.h"
#include "livestock/core/posting/document_lists.h"
#include "livestock/core/posting/livestock_journal_posting.h"
#include "livestock/core/posting/posting_rules.h"
#include "livestock/core/posting/posting_work.h"
#include "livestock_herd.h"
#include "livestock_install.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sqlite3.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

using Accounts = std::array<int, 8>;

// The small farm with accounts: piglets 124/011 on centre 20 in stables 1-2, output 102; calves
// 124/001; the breeding herd 026/003; and a ledger whose costs are 500-599 and revenues 600-699.
struct PostingFarm : test::LivestockHerd {
    // Stays declared before ledger, whose initializer already calls it. ledger starts with the
    // same folder twice; the last test puts another one into main.
    test::LivestockInstall install;
    LivestockLedger ledger{install.firm.ledgerFolder(), install.firm.ledgerFolder()};

    PostingFarm() {
        // The last column ties stables to centres: '01-02:20' gives centre 20 to stables 1 and 2,
        // while '01:10,02:11' gives 10 to stable 1 and 11 to stable 2. A stable outside the list,
        // such as 4 for category 201, has no centre and leads to an error when a rule asks for
        // one.
        db.exec("UPDATE Kateg SET SU = 124, AU = 11, Vykon = 102, prevody_staj_stredisko = '01-02:20' WHERE Cislo = 201");
        db.exec("UPDATE Kateg SET SU = 124, AU = 1, Vykon = 101, prevody_staj_stredisko = '01:10,02:11' WHERE Cislo = 101");
        db.exec("UPDATE Kateg SET SU = 26, AU = 3, Vykon = 101, prevody_staj_stredisko = '01:10' WHERE Cislo = 103");
        // The SQL above goes past the save functions, so the lists must be read again before rules
        // are resolved against them.
        lists.load(db);
        ledger::LedgerControlRecord control = ledger::LedgerControlRecord::load(control_path());
        // These ranges decide whether natural units reach the journal: 584 lies in 500-599 and
        // keeps them, 124 lies in neither range and gets null.
        control.cost_range1_from = 500;
        control.cost_range1_to = 599;
        control.revenue_range1_from = 600;
        control.revenue_range1_to = 699;
        control.save(control_path());
    }
    QString control_path() const { return install.firm.ledgerFolder() + "/rid_ucet.idx"; }

    // accounts holds account, sub-account, centre and output of the debit side at 0-3 and the same
    // for the credit side at 4-7. A second call for the same category and movement adds another
    // rule beside the first instead of replacing it.
    LivestockPostingRule rule(int category, int movement, Accounts accounts, bool units = false, int value = 0) {
        LivestockPostingRule r;
        r.category = category;
        r.movement = movement;
        r.accounts = accounts;
        r.natural_units = units;
        r.value_kind = value;
        save_livestock_posting_rule(db, r);
        return r;
    }
    // Takes positive figures for removals too; the stored record of a sale then holds them
    // negative, which is why later updates write Kcsp = -7200.
    void group(int month, int movement, int pieces, double kg, double crowns, int document = 1) {
        RecordWriter w = writer(month);
        w.choose(201, 1);
        w.write_action([&] {
            // The unit price follows from the two totals, 20000 / 1000 = 20, and is 0 without
            // kilograms so that nothing is divided by zero.
            w.write_group_movement({DateValue::fromYmd(2026, month, 10), movement, 201, document, pieces, kg,
                                    kg ? crowns / kg : 0, crowns, "pohyb", 1});
        });
    }
    // summed sets both switches at once: true adds the animals together, false keeps a row per
    // animal. 20 and 21 are the movements under which the rules for weight gains and for value
    // increases are looked up.
    PostingWork work(int month, bool summed = true) {
        return build_posting_work(db, lists, {month, 2026, summed, summed, 20, 21});
    }
    // Builds the work afresh on each call, so corrections made by SQL between two calls are picked
    // up. document ends up in the Doklad column of the rows written.
    ledger::PostingResult post(int month, qint64 document = 77) {
        const PostingWork w = work(month);
        EXPECT_TRUE(w.ok()) << w.errors.join("\n").toStdString();
        return post_livestock_month(w.rows, ledger, {month, 2026, document});
    }
    // Opens the local ledger folder even when ledger.main points elsewhere; the last test relies
    // on that to show that the local journal stays empty.
    store::Database journal() { return store::Database(install.firm.ledgerFolder()); }
    // Tests address the columns by position: 1 account, 3 centre, 4 output, 5 and 6 debit and
    // credit, 7 and 8 natural units, 9 Puvod, 10 Text, 11 document. A column added anywhere but at
    // the end shifts these numbers.
    QList<QVariantList> journal_rows(const QString& where = "1 = 1") {
        store::Database j = journal();
        QList<QVariantList> out;
        store::Query q = j.query("SELECT Davka, Su, Au, St, Vykon, Kcs_MD, Kcs_Dal, Nj1, Nj2, Puvod, Text, Doklad "
                                 "FROM Uctovano WHERE " + where + " ORDER BY Pocitadlo");
        while (q.next()) {
            QVariantList row;
            // The 12 has to match the number of columns in the SELECT above.
            for (int i = 0; i < 12; ++i) row << q.value(i);
            out << row;
        }
        return out;
    }
};

// Purchases 02 on 124/-1 against suppliers 321; sales 51 on the change of stock 584 (centre and
// output of the category) against 124, with natural units.
void sale_rules(PostingFarm& f) {
    f.rule(201, 2, {124, -1, 0, 0, 321, 0, 0, 0});
    // -1 takes the value from the category. For 201 in stable 1 the debit side 584, 0, -1, -1
    // becomes 584, 0, 20, 102 and the credit side 124, -1, 0, 0 becomes 124, 11, 0, 0.
    f.rule(201, 51, {584, 0, -1, -1, 124, -1, 0, 0}, true);
}

} // namespace

TEST(LivestockPostingRules, TheRunsCheckNamesEachFaultySideAndTheCompletenessListsBothWays) {
    struct Case {
        int category, movement;
        Accounts accounts;
        QStringList lines;
    };
    // The third case holds the lowest placeholders still accepted, with movement -1, which stands
    // for depreciation and passes where 0 is refused. The fourth has a value out of range in each
    // of the eight fields: -2 is below the -1 allowed for accounts and centres, -4 below the -3
    // allowed for outputs, and 100 and 1000 are too large. The lines must come in field order,
    // debit side first.
    const Case cases[] = {
        {0, 2, {124, 0, 0, 0, 321, 0, 0, 0}, {"kat. 0, pohyb 2 :  nepřípustné číslo kategorie"}},
        {201, 0, {124, 0, 0, 0, 321, 0, 0, 0}, {"kat. 201, pohyb 0 :  nepřípustné číslo pohybu"}},
        {201, -1, {-1, -1, -1, -3, -1, -1, -1, -3}, {}},
        {201, 2, {-2, -2, 100, -4, 1000, 1000, -2, 1000},
         {"kat. 201, pohyb 2 :  nepřípustný SU na straně MD", "kat. 201, pohyb 2 :  nepřípustný AU na straně MD",
          "kat. 201, pohyb 2 :  nepřípustné středisko na straně MD", "kat. 201, pohyb 2 :  nepřípustný výkon na straně MD",
          "kat. 201, pohyb 2 :  nepřípustný SU na straně DAL", "kat. 201, pohyb 2 :  nepřípustný AU na straně DAL",
          "kat. 201, pohyb 2 :  nepřípustné středisko na straně DAL",
          "kat. 201, pohyb 2 :  nepřípustný výkon na straně DAL"}},
    };
    for (const Case& c : cases) {
        LivestockPostingRule r;
        r.category = c.category;
        r.movement = c.movement;
        r.accounts = c.accounts;
        EXPECT_EQ(check_posting_rules({r}), c.lines) << c.category << "/" << c.movement;
    }

    test::LivestockHerd herd;
    herd.db.exec("UPDATE Kateg SET povolene_pohyby = '02,51' WHERE Cislo = 201");
    // With no permitted movements, 101 and 104 ask for no rule and stay out of both expected
    // lists.
    herd.db.exec("UPDATE Kateg SET povolene_pohyby = '' WHERE Cislo IN (101, 104)");
    herd.lists.load(herd.db);
    std::vector<Category> categories = herd.lists.categories();
    // A header of the breeding herd's kind needs a depreciation rule and no movements.
    Category header;
    header.number = 300;
    header.record_kind = ItemRecordsWithAssets;
    header.permitted_movements = "02";
    categories.push_back(header);
    // Builds a rule in memory only; the completeness check takes its categories and rules as
    // arguments and needs no database.
    const auto rule = [](int category, int movement) {
        LivestockPostingRule r;
        r.category = category;
        r.movement = movement;
        return r;
    };
    // 201/02 twice: the second rule is needless; 201/51 and 103's depreciation have none.
    const RuleCompleteness c =
        check_rule_completeness(categories, {rule(103, -1), rule(201, 2), rule(201, 2), rule(201, 52)});
    // rule(103, -1) satisfies the depreciation of 103, so 300 is the one category reported without
    // it. Of the two rules for 201/02 the first covers the permitted movement and the second is
    // listed as needless; 52 is needless because 201 permits just 02 and 51.
    EXPECT_EQ(c.missing, QStringList({"   kategorie 201, pohyb 51", "   kategorie 300, měsíční odpis"}));
    EXPECT_EQ(c.needless, QStringList({"   kategorie 201, pohyb 02", "   kategorie 201, pohyb 52"}));
    EXPECT_EQ(completeness_list_lines({}), QStringList({"", "", "             BEZ  CHYBY"}));
}

TEST(LivestockPostingRules, BulkCopyAddsBesideExistingRulesAndNamesAMissingMovement) {
    PostingFarm f;
    sale_rules(f);
    f.rule(101, 2, {124, -1, 0, 0, 321, 0, 0, 0});
    // The texts are the category that receives the rules, the category they are copied from, and a
    // movement, where empty means the source's rules for any movement.
    EXPECT_EQ(copy_category_rules(f.db, "", "201", "").refusal, "Nezadali jste číslo přidávané kategorie.");
    EXPECT_TRUE(copy_category_rules(f.db, "101", "", "").focus_source);
    EXPECT_EQ(copy_category_rules(f.db, "101", "201", "52").refusal,
              "Pro kategorii 201, pohyb 52 není ve stávajícím souboru žádný účetní předpis.");
    const RuleCopyOutcome out = copy_category_rules(f.db, "101", "201", "");
    // Category 201 has rules for 02 and 51. Both are added although 101 already has one for 02, so
    // 101 ends with 1 + 2 = 3.
    EXPECT_EQ(out.added, 2);
    QList<LivestockPostingRule> of_101;
    for (const auto& r : read_livestock_posting_rules(f.db, RuleOrder::ByCategory))
        if (r.category == 101) of_101 << r;
    ASSERT_EQ(of_101.size(), 3);
    // Both rules for 02 sort before 51, which puts the copied sale rule at index 2. Its -1 is
    // copied unresolved, so in the copy it refers to the accounts of 101.
    EXPECT_EQ(of_101[2].accounts, (Accounts{584, 0, -1, -1, 124, -1, 0, 0}));
    EXPECT_TRUE(of_101[2].natural_units);
    // A zero of the source is left empty in the copy, which every reader takes as 0.
    EXPECT_TRUE(f.db.scalar("SELECT U2 FROM Predpis WHERE Kategorie = 101 AND Pohyb = 51").isNull());
    EXPECT_EQ(rule_side_text(-1, -1, -1, -2), "   -1 /    -1 - -1      -2");
    // A zero sub-account or centre prints as dots and a zero output as blanks, while other numbers
    // are padded: 11 to 011, 5 to 05.
    EXPECT_EQ(rule_side_text(124, 0, 0, 0), "124 / ... - ...   ");
    EXPECT_EQ(rule_side_text(584, 11, 5, 102), "584 / 011 - 05   102");
}

TEST(LivestockPosting, RuleSidesResolveToTheCategorysAccountsCentresAndStableOutputs) {
    PostingFarm f;
    LivestockPostingRule r;
    r.category = 201;
    // An output of -2 or -3 depends on the stable: for stable 2 they give 300 + 2 = 302 and 700 +
    // 2 = 702. The 0 in the credit sub-account is a real value and stays 0, unlike the -1 beside
    // it.
    r.accounts = {-1, -1, -1, -2, 584, 0, -1, -3};
    QStringList errors;
    EXPECT_EQ(resolve_rule_accounts(r, f.lists, 201, 2, errors), (Accounts{124, 11, 20, 302, 584, 0, 20, 702}));
    r.accounts[3] = -1;
    // Output -1 is the category's own 102, so it resolves even though stable 4 has no centre.
    EXPECT_EQ(resolve_rule_accounts(r, f.lists, 201, 4, errors)[3], 102);
    // The message comes twice because both sides ask for a centre with -1 and repeats are kept.
    // The earlier call for stable 2 added nothing.
    EXPECT_EQ(errors, QStringList({"Kategorie 201 nemá definované středisko pro stáj 4.",
                                   "Kategorie 201 nemá definované středisko pro stáj 4."}));
    // resolve_rule_accounts appends to errors, so the earlier messages must go before index 0 is
    // checked.
    errors.clear();
    r.category = 555;
    resolve_rule_accounts(r, f.lists, 555, 1, errors);
    EXPECT_EQ(errors.value(0), "Nelze dohledat účet pro kategorii 555.");
    EXPECT_TRUE(errors.contains("Nelze dohledat středisko pro kategorii 555."));
    EXPECT_TRUE(errors.contains("Nelze dohledat výkon pro kategorii 555."));
}

TEST(LivestockPosting, GroupMovementsBecomePositiveRowsOfEveryRuleAndMissingRulesStopTheRun) {
    PostingFarm f;
    sale_rules(f);
    f.group(3, 2, 10, 1000, 20000);
    f.group(3, 51, 3, 300, 6000);
    f.group(3, 52, 1, 100, 2000);
    PostingWork w = f.work(3);
    // The gap at movement 52 leaves the whole month without rows, including 02 and 51, which do
    // have rules; otherwise a month could be posted in part.
    EXPECT_EQ(w.errors, QStringList({"kat. 201, pohyb 52 :  nebyl nalezen účetní předpis"}));
    EXPECT_TRUE(w.rows.isEmpty());

    f.rule(201, 52, {584, 0, -1, -1, 124, -1, 0, 0});
    // A second rule of one pair writes a second row.
    f.rule(201, 52, {0, 0, 0, 0, 124, 1, 0, 0});
    w = f.work(3);
    ASSERT_TRUE(w.ok()) << w.errors.join("\n").toStdString();
    // Three movements give four rows: one for 02, one for 51 and two for 52, which now has two
    // rules.
    ASSERT_EQ(w.rows.size(), 4);
    const PostingWorkRow& sale = w.rows[1];
    EXPECT_EQ(sale.movement, 51);
    // The stored sale is negative, the row positive: the direction lies in the rule's debit and
    // credit sides, not in the sign.
    EXPECT_EQ(sale.pieces, 3);
    EXPECT_DOUBLE_EQ(sale.kg, 300);
    EXPECT_DOUBLE_EQ(sale.amount, 6000);
    // With natural units switched on, nj1 repeats the pieces and nj2 the kilograms.
    EXPECT_DOUBLE_EQ(sale.nj1, 3);
    EXPECT_DOUBLE_EQ(sale.nj2, 300);
    EXPECT_EQ(sale.accounts, (Accounts{584, 0, 20, 102, 124, 11, 0, 0}));
    EXPECT_EQ(sale.sort_key, "201510310");
    EXPECT_DOUBLE_EQ(w.rows[0].nj1, 0);  // the purchase rule carries no natural units
    // Zeros are not filled in from the category, so a rule may leave one side empty.
    EXPECT_EQ(w.rows[3].accounts, (Accounts{0, 0, 0, 0, 124, 1, 0, 0}));

    // A rule that is not valid stops everything before a row is computed.
    f.rule(0, 2, {124, 0, 0, 0, 321, 0, 0, 0});
    w = f.work(3);
    EXPECT_EQ(w.errors, QStringList({"kat. 0, pohyb 2 :  nepřípustné číslo kategorie"}));
}

// Each run writes the difference between the month's records and what earlier livestock batches
// hold. The sale goes from 6000 to 7200 to 5000, and the journal follows with 6000, +1200 and
// -2200, which add up to 5000.
TEST(LivestockPosting, AMonthPostsOnceThenOnlyItsDifferencesUnderNewBatches) {
    PostingFarm f;
    sale_rules(f);
    f.group(3, 2, 10, 1000, 20000, 11);
    f.group(3, 51, 3, 300, 6000, 12);
    // Another program's rows of the month with batches up to 7: the livestock batch is the next.
    {
        store::Database j = f.journal();
        // This row raises the batch number but must not count as livestock already posted, or the
        // run would add a row taking the 10 on account 501 back.
        j.exec("INSERT INTO Uctovano (Mesic_zuctovani, Rok_zuctovani, Davka, Su, Kcs_MD, Kcs_Dal, Puvod) "
               "VALUES (3, 2026, 7, 501, 10, 0, 'ZASOBY')");
    }
    ledger::PostingResult out = f.post(3);
    ASSERT_TRUE(out.posted()) << out.message.toStdString();
    EXPECT_EQ(out.batch, 8);
    const QList<QVariantList> rows = f.journal_rows("Davka = 8");
    // Two movements with two sides each make four rows; the purchase of 20000 and the sale of 6000
    // give 26000 in debit and in credit.
    ASSERT_EQ(rows.size(), 4);
    double debit = 0, credit = 0;
    for (const QVariantList& r : rows) {
        debit += r[5].toDouble();
        credit += r[6].toDouble();
        EXPECT_EQ(r[11].toLongLong(), 77);
        EXPECT_EQ(r[9].toString(), QString::fromUtf8("zvířata 1"));
        EXPECT_EQ(r[10].toString(), QString::fromUtf8("ZVIŘ: hromadná evidence"));
    }
    EXPECT_DOUBLE_EQ(debit, 26000);
    EXPECT_DOUBLE_EQ(credit, 26000);
    // Key order: 124 debit of the purchase, 124 credit of the sale, 321, then 584 with its units.
    EXPECT_EQ(rows[0][1].toInt(), 124);
    EXPECT_DOUBLE_EQ(rows[0][5].toDouble(), 20000);
    EXPECT_DOUBLE_EQ(rows[1][6].toDouble(), 6000);
    EXPECT_TRUE(rows[1][7].isNull());  // 124 is neither a cost nor a revenue account
    EXPECT_EQ(rows[3][1].toInt(), 584);
    EXPECT_EQ(rows[3][3].toInt(), 20);
    EXPECT_EQ(rows[3][4].toInt(), 102);
    EXPECT_DOUBLE_EQ(rows[3][7].toDouble(), 3);
    EXPECT_DOUBLE_EQ(rows[3][8].toDouble(), 300);

    // Unchanged: nothing written, the batch still counted up for the document.
    out = f.post(3);
    ASSERT_TRUE(out.posted());
    EXPECT_EQ(out.batch, 9);
    // posted() also holds for a run that wrote nothing; the empty row_ids tells the two apart.
    EXPECT_TRUE(out.row_ids.isEmpty());

    // The sale corrected from 6 000 to 7 200: one debit and one credit row of 1 200.
    f.db.exec("UPDATE Zvi_hrom SET Kcsp = -7200 WHERE Pohyb = 51");
    out = f.post(3);
    ASSERT_TRUE(out.posted());
    QList<QVariantList> change = f.journal_rows(QStringLiteral("Davka = %1").arg(out.batch));
    ASSERT_EQ(change.size(), 2);
    EXPECT_EQ(change[0][1].toInt(), 124);
    EXPECT_DOUBLE_EQ(change[0][6].toDouble(), 1200);
    EXPECT_EQ(change[1][1].toInt(), 584);
    EXPECT_DOUBLE_EQ(change[1][5].toDouble(), 1200);
    // Corrected below the first posting: the difference is negative on the same sides.
    f.db.exec("UPDATE Zvi_hrom SET Kcsp = -5000 WHERE Pohyb = 51");
    out = f.post(3);
    change = f.journal_rows(QStringLiteral("Davka = %1").arg(out.batch));
    ASSERT_EQ(change.size(), 2);
    // 5000 - 7200 = -2200: the difference is measured from the sum posted so far, 6000 + 1200, not
    // from the first batch.
    EXPECT_DOUBLE_EQ(change[0][6].toDouble(), -2200);
    EXPECT_DOUBLE_EQ(change[1][5].toDouble(), -2200);

    // Pieces and kilograms changed with the crowns kept: nothing reaches the journal.
    f.db.exec("UPDATE Zvi_hrom SET Ksp = -4, Kgp = -320 WHERE Pohyb = 51");
    out = f.post(3);
    ASSERT_TRUE(out.posted());
    EXPECT_TRUE(out.row_ids.isEmpty());
}

TEST(LivestockPosting, AClosedMonthOrAFailingWriteLeavesTheJournalAsItWas) {
    PostingFarm f;
    sale_rules(f);
    f.group(4, 2, 10, 1000, 20000);
    f.group(4, 51, 3, 300, 6000);
    ledger::LedgerControlRecord control = ledger::LedgerControlRecord::load(f.control_path());
    // The index is the month number itself, 4 for April, not counted from zero.
    control.closed_months[4] = true;
    // post() hands over the ledger folders and not this object, so the change has to be on disk to
    // take effect.
    control.save(f.control_path());
    ledger::PostingResult out = f.post(4);
    EXPECT_EQ(out.status, ledger::PostingResult::Status::ClosedMonth);
    EXPECT_EQ(out.message, QString::fromUtf8("Mesic 04/2026 je v účetnictví uzavřený,\r\nproto nelze zúčtování zvířat spustit."));
    EXPECT_TRUE(f.journal_rows().isEmpty());
    // April is opened again, or the next run would stop at the closed month and not reach the
    // failing write.
    control.closed_months[4] = false;
    control.save(f.control_path());

    // The disk refuses the last row of the batch: no row of it stays.
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((f.install.firm.ledgerFolder() + "/Uctovano.db").toUtf8().constData(), &raw), SQLITE_OK);
        // Account 584 comes last in key order, after 124, 124 and 321, so three rows are already
        // inserted when the trigger aborts. The empty journal below therefore shows that the batch
        // is undone as a whole.
        ASSERT_EQ(sqlite3_exec(raw, "CREATE TRIGGER selhani BEFORE INSERT ON Uctovano WHEN NEW.Su = 584 "
                                    "BEGIN SELECT RAISE(ABORT, 'disk je plný'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    out = f.post(4);
    EXPECT_EQ(out.status, ledger::PostingResult::Status::Failed);
    // The text raised by the trigger has to come through in cause, so the reason for the failure
    // is not lost.
    EXPECT_TRUE(out.cause.contains(QString::fromUtf8("disk je plný"))) << out.cause.toStdString();
    EXPECT_TRUE(f.journal_rows().isEmpty());
}

TEST(LivestockPosting, ItemAnimalsPostTheirEntryRemovalDepreciationGainsAndIncreases) {
    PostingFarm f;
    // The last argument chooses which value of the animal is posted: 1 gives rows with the letter
    // V, 2 rows with Z. The two rules for 103/51 therefore turn one sale into two rows with
    // different accounts.
    f.rule(103, 2, {26, -1, 0, 0, 321, 0, 0, 0}, false, 1);
    f.rule(103, 51, {86, 3, 0, 0, 26, -1, 0, 0}, false, 1);
    f.rule(103, 51, {541, 0, -1, 0, 86, 3, 0, 0}, false, 2);
    // Monthly depreciation has no movement in the records, so its rule is kept under -1.
    f.rule(103, -1, {551, 0, -1, 0, 86, 3, 0, 0});
    f.rule(103, 21, {26, -1, 0, 0, 648, 0, -1, 0});
    f.rule(101, 20, {124, -1, 0, 0, 584, 0, -1, -1}, true);
    // A cow bought in May at 36 000 and sold in the same month, another held with 1 000 a month
    // depreciation and an increase of 500 in May; calves gaining weight in two stables.
    f.db.exec("INSERT INTO Zvi_pol (Kategorie, Staj, Inv_cislo, Datum_zarazeni, Pohyb_zar, Doklad_zar, mesic_zuctovani_zar, "
              "kg_0, kcs_0, Datum_vyrazeni, Pohyb_vyr, Doklad_vyr, mesic_zuctovani_vyr) "
              "VALUES (103, 1, 5001, '2026-05-03', 2, 31, 5, 600, 36000, '2026-05-28', 51, 32, 5)");
    // The number ending a column is the month, with 0 for the opening state. Work for May takes
    // odpis_5 alone, so the depreciation is 1000 and not the 2000 of April and May together.
    f.db.exec("INSERT INTO Zvi_pol (Kategorie, Staj, Inv_cislo, kg_0, kcs_0, opravky_0, odpis_4, odpis_5, kcs_5) "
              "VALUES (103, 1, 5002, 620, 40000, 10000, 1000, 1000, 500)");
    // In stable 1 May brings 20 + 25 = 45 kg worth 840 + 1050 = 1890, in stable 2 it brings 30 kg
    // worth 1260.
    f.db.exec("INSERT INTO Zvi_pol (Kategorie, Staj, Inv_cislo, kg_0, koruny_0, kg_5, Koruny_5) VALUES "
              "(101, 1, 7001, 90, 5000, 20, 840), (101, 1, 7002, 95, 5000, 25, 1050), (101, 2, 7003, 80, 4000, 30, 1260)");

    PostingWork w = f.work(5);
    ASSERT_TRUE(w.ok()) << w.errors.join("\n").toStdString();
    // Grouping by block frees the checks from the order of blocks in rows, and a block without
    // rows shows up as an empty list in the size checks.
    QMap<int, QList<PostingWorkRow>> by_block;
    for (const PostingWorkRow& r : w.rows) by_block[r.block] << r;
    ASSERT_EQ(by_block[EntryBlock].size(), 1);
    EXPECT_DOUBLE_EQ(by_block[EntryBlock][0].amount, 36000);
    EXPECT_EQ(by_block[EntryBlock][0].value_letter, "V");
    ASSERT_EQ(by_block[RemovalBlock].size(), 2);
    EXPECT_EQ(by_block[RemovalBlock][1].value_letter, "Z");
    ASSERT_EQ(by_block[DepreciationBlock].size(), 1);
    EXPECT_DOUBLE_EQ(by_block[DepreciationBlock][0].amount, 1000);
    // A summed row belongs to no single animal, so a fixed number takes the place of the inventory
    // number.
    EXPECT_DOUBLE_EQ(by_block[DepreciationBlock][0].inventory_number, summed_depreciation_number);
    ASSERT_EQ(by_block[GainBlock].size(), 2);  // stable 1 and stable 2 of the calves
    EXPECT_DOUBLE_EQ(by_block[GainBlock][0].kg, 45);
    EXPECT_DOUBLE_EQ(by_block[GainBlock][0].amount, 1890);
    EXPECT_DOUBLE_EQ(by_block[GainBlock][0].nj2, 45);
    // Index 6 is the credit centre. The rule's -1 becomes 10 in stable 1 and 11 in stable 2, so
    // gains added up over both stables would have no single centre to go to.
    EXPECT_EQ(by_block[GainBlock][0].accounts[6], 10);
    EXPECT_EQ(by_block[GainBlock][1].accounts[6], 11);
    ASSERT_EQ(by_block[IncreaseBlock].size(), 1);
    EXPECT_DOUBLE_EQ(by_block[IncreaseBlock][0].amount, 500);

    // Animal by animal: one depreciation and one gain row per animal with its number.
    w = f.work(5, false);
    int gains = 0;
    // The comparison adds 1 or 0 to gains. The calves are numbered 7001 to 7003, so a summed row
    // without an animal's own number above 7000 would not count.
    for (const PostingWorkRow& r : w.rows) gains += r.block == GainBlock && r.inventory_number > 7000;
    EXPECT_EQ(gains, 3);

    // Without the increase movement's rule the run stops with its message.
    f.db.exec("DELETE FROM Predpis WHERE Pohyb = 21");
    EXPECT_EQ(f.work(5).errors, QStringList({"kat. 103:  nebyl nalezen účetní předpis pro povýšení hodnoty"}));
}

TEST(LivestockDocumentLists, TheMonthsDocumentsByNumberWithRemovalsNegativeAndGainsSummed) {
    PostingFarm f;
    EXPECT_EQ(document_runs({1, 2, 3, 5, 7, 8}), QStringList({"1-3", "5", "7-8"}));
    EXPECT_EQ(document_runs({}), QStringList());
    // A lower bound above the upper one is reported as a fault, while two empty bounds, as on the
    // next line, mean no limit.
    EXPECT_EQ(document_interval("20", "10").fault, QString::fromUtf8("Nestandardní zadání intervalu pro čísla dokladů."));
    EXPECT_FALSE(document_interval("", "").limited());

    f.group(6, 2, 10, 1000, 20000, 3);
    f.group(6, 51, 3, 300, 6000, 1);
    // Both calves have their June gains under document 8, so the list joins them into one row.
    f.db.exec("INSERT INTO Zvi_pol (Kategorie, Staj, Inv_cislo, kg_0, koruny_0, kg_6, Koruny_6, Doklad_6) VALUES "
              "(101, 1, 7001, 90, 5000, 20, 840, 8), (101, 1, 7002, 95, 5000, 25, 1050, 8)");
    // Sold in June, this calf leaves with its February gain included: 80 + 10 = 90 kg and 4000 +
    // 420 = 4420 crowns, which the list shows as negative.
    f.db.exec("INSERT INTO Zvi_pol (Kategorie, Staj, Inv_cislo, kg_0, koruny_0, kg_2, Koruny_2, Datum_vyrazeni, Pohyb_vyr, "
              "Doklad_vyr, mesic_zuctovani_vyr) VALUES (101, 1, 7003, 80, 4000, 10, 420, '2026-06-12', 51, 2, 6)");
    // Documents 1 and 3 come from the group movements, 2 from the sold calf and 8 from the gains,
    // so numbers from both tables are merged before runs are formed.
    EXPECT_EQ(document_runs(*month_documents(f.db, 6)), QStringList({"1-3", "8"}));
    EXPECT_TRUE(month_documents(f.db, 7)->isEmpty());

    const QList<DocumentListRow> rows = *document_list_rows(f.db, 6, 2026, document_interval("", ""), 20);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].document, 1);
    EXPECT_EQ(rows[0].pieces, -3);  // group removals as the records hold them
    const DocumentListRow& removal = rows[1];
    EXPECT_EQ(removal.document, 2);
    EXPECT_EQ(removal.pieces, -1);
    EXPECT_DOUBLE_EQ(removal.kg, -90);
    EXPECT_DOUBLE_EQ(removal.amount, -4420);
    const DocumentListRow& gains = rows[3];
    EXPECT_EQ(gains.document, 8);
    // Gain records name no movement; the row shows the 20 passed to document_list_rows.
    EXPECT_EQ(gains.movement, 20);
    // Monthly gains have no day of their own, so the row gets the last day of the month, and the
    // year is needed to build that date.
    EXPECT_EQ(gains.date, DateValue::fromYmd(2026, 6, 30));
    EXPECT_DOUBLE_EQ(gains.kg, 45);
    EXPECT_DOUBLE_EQ(gains.amount, 1890);

    // Per piece the price column holds the row's amount; per kilogram the amount per kilogram,
    // 0 (printed "..") without kilograms.
    EXPECT_DOUBLE_EQ(document_list_price(removal, f.lists), -4420);
    // rows[2] is document 3, the purchase of piglets priced by weight: 20000 / 1000 = 20. The calf
    // above belongs to a category priced by the piece, so its -4420 is not divided.
    EXPECT_DOUBLE_EQ(document_list_price(rows[2], f.lists), 20);
    DocumentListRow no_weight = rows[2];
    no_weight.kg = 0;
    EXPECT_DOUBLE_EQ(document_list_price(no_weight, f.lists), 0);

    // Only documents 2-3; a stop after the first row gives nothing.
    EXPECT_EQ(document_list_rows(f.db, 6, 2026, document_interval("2", "3"), 20)->size(), 2);
    // The callback returns false to stop. After the first row done is 1, so 1 < 1 fails and the
    // result is empty instead of a list cut short.
    EXPECT_FALSE(document_list_rows(f.db, 6, 2026, {}, 20, [](int done, int) { return done < 1; }));
}

// The ledger on the main computer: its two files are required, its control record is taken over
// only as one whole record, and the month goes into its journal, not the local one.
TEST(LivestockPosting, TheMainComputersLedgerIsCheckedAdoptedAndPostedInto) {
    PostingFarm f;
    sale_rules(f);
    f.group(5, 2, 10, 1000, 20000);
    test::TempFolder other;
    const QString main = other.mkdir("K/FARMA26/Ucet");
    // From here the main ledger and the local one are different folders; the main one is still
    // empty, so settling must refuse and name the control file.
    f.ledger.main = main;
    LedgerPlace place = settle_livestock_ledger(f.ledger);
    EXPECT_TRUE(place.refusal.contains(QString::fromUtf8("nebyly nalezeny soubory pro účetnictví"))) << place.refusal.toStdString();
    EXPECT_TRUE(place.refusal.contains("\"RID_UCET.IDX\""));

    {
        store::Database journal(main);
        // With the tables created, the control record is what the main folder still lacks. The
        // block ends this connection before the ledger is settled again.
        ledger::create_missing_ledger_tables(journal, 2026, f.install.firm.templatesFolder());
    }
    // The file now exists but does not hold one whole record, so the refusal stays.
    other.write("K/FARMA26/Ucet/rid_ucet.idx", QByteArray(251, '\0'));
    place = settle_livestock_ledger(f.ledger);
    EXPECT_FALSE(place.refusal.isEmpty());
    // 500 was written by PostingFarm's constructor; a refused takeover must leave the local record
    // untouched.
    EXPECT_EQ(ledger::LedgerControlRecord::load(f.control_path()).cost_range1_from, 500);  // the local one kept

    ledger::LedgerControlRecord theirs;
    theirs.closed_months[5] = true;
    // Saving replaces the partial file with a whole record, which the next settling accepts.
    theirs.save(main + "/rid_ucet.idx");
    place = settle_livestock_ledger(f.ledger);
    ASSERT_TRUE(place.refusal.isEmpty()) << place.refusal.toStdString();
    EXPECT_EQ(place.label, QString::fromUtf8("Účetní soubory se zapisují na ") + main.toUpper() + ".");
    // Their closed May now refuses; once opened there the rows land in their journal.
    EXPECT_EQ(f.post(5).status, ledger::PostingResult::Status::ClosedMonth);
    theirs.closed_months[5] = false;
    theirs.save(main + "/rid_ucet.idx");
    // The ledger is settled again after the change, so that the opened month is taken over before
    // posting.
    ASSERT_TRUE(settle_livestock_ledger(f.ledger).refusal.isEmpty());
    ASSERT_TRUE(f.post(5).posted());
    store::Database journal(main);
    // One purchase gives two rows, 124 in debit and 321 in credit.
    EXPECT_EQ(journal.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), 2);
    EXPECT_TRUE(f.journal_rows().isEmpty());
}
