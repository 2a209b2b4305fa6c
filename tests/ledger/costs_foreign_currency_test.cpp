/*
 * Checks how a foreign amount written in a journal text as *amount*currency* is read, summed and
 * carried into a separate journal for one currency. The fixture books marked and unmarked rows;
 * operative_entries reads them directly, while build_foreign_ledger writes them to Uctovano in the
 * ucet folder. The placement tests disturb that build at its named write steps and look at what is
 * left in the folder.
 */
#include "costs_fixture.h"
#include "ledger/core/costs/foreign_currency.h"
#include "platform/store/write_steps.h"
#include "support/change_kills.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

TEST(MarkedAmount, TextForms) {
    const struct {
        const char* text;
        bool marked;
        double amount;
        const char* currency;
    } cases[] = {{"platba *15,60*EUR* z účtu", true, 15.60, "EUR"},
                 {"*15.60*EUR*", true, 0, "???"},
                 {"**EUR*", true, 0, "???"},
                 {"*15,60*EUR*x*", false, 0, ""},
                 {"bez měny", false, 0, ""}};
    for (const auto& c : cases) {
        const auto m = marked_amount(QString::fromUtf8(c.text));
        // Must stop the test on a mismatch, because the lines below dereference the value.
        ASSERT_EQ(m.has_value(), c.marked) << c.text;
        if (!m) continue;
        EXPECT_DOUBLE_EQ(m->amount, c.amount) << c.text;
        EXPECT_EQ(m->currency, QString::fromLatin1(c.currency)) << c.text;
    }
}

// Five of the seven rows carry a valid euro mark, one a dollar mark, and one has four asterisks.
// The euro row on 311 has no crowns on either side, which tests where its amount goes.
struct ForeignCurrencyTest : ::testing::Test, test::CostsFixture {
    ForeignCurrencyTest() {
        const auto row = [&](int month, int su, double md, double dal, const char* text) {
            add({month, 2026, 1, su, 0, md, dal, {{QStringLiteral("Text"), QString::fromUtf8(text)}}});
        };
        row(0, 221, 2500.0, 0, "stav *100,00*EUR*");
        row(1, 221, 395.0, 0, "úhrada *15,60*EUR*");
        row(1, 321, 0, 395.0, "úhrada *15,60*EUR*");
        row(2, 221, 0, 250.0, "výběr *10,00*eur*");
        row(2, 221, 0, 300.0, "nákup *12*USD*");
        row(3, 221, 0, 0, "Euro bez částky *1,5*EUR* a *");
        row(3, 311, 0, 0, "bez stran *2,00*EUR*");
    }
};

TEST_F(ForeignCurrencyTest, OperativeBalancesOfTheYearsMonths) {
    CurrencyFilter filter;
    // Lower case on purpose: currency matches regardless of case in the filter and in the text,
    // entries return it in capitals, and the description repeats it as typed.
    filter.currency = QStringLiteral("eur");
    QList<CurrencyEntry> entries = operative_entries(db(), 2026, filter);
    ASSERT_EQ(entries.size(), 4);  // month 0 and USD left out; four asterisks are no mark
    double md = 0, dal = 0;
    for (const CurrencyEntry& e : entries) {
        md += e.md;
        dal += e.dal;
        EXPECT_EQ(e.currency, QStringLiteral("EUR"));
    }
    // Debit holds the 15.60 of month 1; credit holds 15.60 + 10.00. The 2.00 on 311 is the fourth
    // entry but adds to neither side.
    EXPECT_DOUBLE_EQ(md, 15.60);
    EXPECT_DOUBLE_EQ(dal, 25.60);
    EXPECT_EQ(filter.description(), QStringLiteral("OMEZENÍ: měna: eur"));

    filter = CurrencyFilter{};
    filter.su_from = filter.su_to = 221;
    filter.au_to = 0;
    entries = operative_entries(db(), 2026, filter);
    sort_currency_entries(entries, 2);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.last().currency, QStringLiteral("USD"));
    EXPECT_EQ(CurrencyFilter{}.description(), QStringLiteral("BEZ  OMEZENÍ"));
}

TEST_F(ForeignCurrencyTest, FullAccountingBuildsTheCurrencysJournal) {
    const ForeignLedgerOutcome missing = build_foreign_ledger(db(), firm.dataRoot(), firm.firm(), QStringLiteral("EUR"));
    EXPECT_FALSE(missing.built);
    EXPECT_TRUE(missing.message.startsWith(QStringLiteral("Adresář \""))) << missing.message.toStdString();
    // The folder is still missing here, so this message shows that the currency is checked before
    // the folder.
    EXPECT_EQ(build_foreign_ledger(db(), firm.dataRoot(), firm.firm(), QString()).message,
              QStringLiteral("Nezadali jste měnu."));

    const QString ucet = foreign_ledger_folder(firm.dataRoot(), firm.firm()) + QStringLiteral("/ucet");
    // The build does not create this folder itself; without it the call above was refused.
    ASSERT_TRUE(QDir().mkpath(ucet));
    const ForeignLedgerOutcome built = build_foreign_ledger(db(), firm.dataRoot(), firm.firm(), QStringLiteral("eur"));
    ASSERT_TRUE(built.built) << built.message.toStdString();
    EXPECT_EQ(built.rows, 5);  // month 0 too
    EXPECT_TRUE(built.message.contains(QStringLiteral("Počet zápisu v účetním souboru: 5.")));
    store::Database cm(ucet);
    // Debit is 100.00 from month 0 plus 15.60, in euros and not in the crowns of the source rows.
    EXPECT_DOUBLE_EQ(cm.scalar(QStringLiteral("SELECT SUM(Kcs_MD) FROM Uctovano")).toDouble(), 115.60);
    EXPECT_DOUBLE_EQ(cm.scalar(QStringLiteral("SELECT SUM(Kcs_Dal) FROM Uctovano")).toDouble(), 25.60);
    // Without crowns on either side the foreign amount goes to `Kcs` alone.
    EXPECT_DOUBLE_EQ(cm.scalar(QStringLiteral("SELECT Kcs FROM Uctovano WHERE Su = 311")).toDouble(), 2.0);
    // A build for another currency replaces the whole journal: the five euro rows give way to one
    // dollar row.
    EXPECT_EQ(build_foreign_ledger(db(), firm.dataRoot(), firm.firm(), QStringLiteral("USD")).rows, 1);
    EXPECT_EQ(cm.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toInt(), 1);
}

struct ForeignLedgerPlacementTest : ForeignCurrencyTest {
    QString ucet = foreign_ledger_folder(firm.dataRoot(), firm.firm()) + QStringLiteral("/ucet");
    ForeignLedgerPlacementTest() { QDir().mkpath(ucet); }

    // AllEntries includes folders, which matters when a work table's name is taken by a folder.
    QStringList work_tables() const { return QDir(ucet).entryList({QStringLiteral("CM*")}, QDir::AllEntries); }
    // Opens the journal afresh and demands Uctovano as the sole table, so a leftover work table
    // fails here as well as a wrong sum.
    void expect_euro_ledger_alone(const std::string& where) {
        store::Database cm(ucet);
        EXPECT_EQ(cm.tableNames(), QStringList{QStringLiteral("Uctovano")}) << where;
        EXPECT_DOUBLE_EQ(cm.scalar(QStringLiteral("SELECT SUM(Kcs_MD) FROM Uctovano")).toDouble(), 115.60) << where;
    }
};

TEST_F(ForeignLedgerPlacementTest, AKilledBuildLeavesItsWorkTableOnlyUntilTheNextRun) {
    bool killed_after_last_rename = false;
    // Kills the build at step 1, then 2 and so on, until a run ends without reaching the chosen
    // step. After each kill a normal build must succeed and clear what the killed one left.
    for (int step = 1;; ++step) {
        // Keeps the loop from running forever if a kill is reported at any step number.
        ASSERT_LT(step, 100);
        const test::StepKill kill = test::killed_at_write_step(step, [&] {
            store::Database ledger(firm.ledgerFolder());
            build_foreign_ledger(ledger, firm.dataRoot(), firm.firm(), QStringLiteral("EUR"));
        });
        if (!kill.killed) break;
        const std::string where = "killed at " + kill.step;
        if (kill.step == "clean ucet") {
            // Remembers that this step was met; if it were renamed, the check on the single work
            // table would otherwise drop out silently.
            killed_after_last_rename = true;
            EXPECT_EQ(work_tables().size(), 1) << where;
        }
        ASSERT_TRUE(build_foreign_ledger(db(), firm.dataRoot(), firm.firm(), QStringLiteral("EUR")).built) << where;
        expect_euro_ledger_alone(where);
    }
    EXPECT_TRUE(killed_after_last_rename);
}

TEST_F(ForeignLedgerPlacementTest, AWorkTableThatWillNotGoAfterTheJournalIsInPlaceFailsNothing) {
    // The work table's name taken by a folder with a file in it, which no drop removes.
    store::set_write_step_observer([&](const QString& step) {
        if (step != QLatin1String("clean ucet")) return;
        for (const QString& name : work_tables()) {
            QFile::remove(QDir(ucet).filePath(name));
            QDir(ucet).mkpath(name + QStringLiteral("/x"));
        }
    });
    const ForeignLedgerOutcome built = build_foreign_ledger(db(), firm.dataRoot(), firm.firm(), QStringLiteral("EUR"));
    // The observer outlives the call and holds references into this test, so it has to be removed
    // before the test ends.
    store::set_write_step_observer({});
    EXPECT_TRUE(built.built) << built.message.toStdString();
    EXPECT_EQ(built.rows, 5);
    EXPECT_EQ(work_tables().size(), 1);
    store::Database cm(ucet);
    EXPECT_DOUBLE_EQ(cm.scalar(QStringLiteral("SELECT SUM(Kcs_MD) FROM Uctovano")).toDouble(), 115.60);
}

} // namespace
