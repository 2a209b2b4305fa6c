#include "costs_fixture.h"
#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/costs/wip_posting.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// This year's outputs 100-199 on 121/000 against 613/100, next year's 500-599 on 121/001 against
// 613/101; the default account ranges.
WipPlan plan() {
    WipSettings s = WipSettings::defaults();
    s.current_outputs_from = QStringLiteral("100");
    s.current_outputs_to = QStringLiteral("199");
    s.next_outputs_from = QStringLiteral("500");
    s.next_outputs_to = QStringLiteral("599");
    s.current_accounts = {QStringLiteral("121"), QStringLiteral("0"), QStringLiteral("613"), QStringLiteral("100")};
    s.next_accounts = {QStringLiteral("121"), QStringLiteral("1"), QStringLiteral("613"), QStringLiteral("101")};
    return WipPlan::from(s);
}

struct WipTest : ::testing::Test, test::CostsFixture {
    WipOutcome run(int month, WipPlan p = plan()) {
        return post_work_in_progress(db(), control, p, {2026, month, 77});
    }
    double posted(const QString& where, const QVariantList& params = {}) {
        return sum(QStringLiteral("SELECT COALESCE(SUM(Kcs_MD) - SUM(Kcs_Dal), 0) FROM Uctovano WHERE Puvod = ? AND ") + where,
                   QVariantList{wip_origin} + params);
    }
};

TEST_F(WipTest, RunTwicePostsOnlyTheDifference) {
    cost(1, 501, 0, 101, 1, 1000.0);
    const WipOutcome first = run(2);
    ASSERT_TRUE(first.posting.posted()) << first.posting.message.toStdString();
    EXPECT_EQ(first.posted_lines,
              (QStringList{QStringLiteral("121/000              1 000,00         ...   "),
                           QStringLiteral("613/100 01-101         ...          1 000,00")}));
    EXPECT_TRUE(test::same_amount(posted(QStringLiteral("Su = 121")), 1000.0));
    EXPECT_TRUE(test::same_amount(posted(QStringLiteral("Su = 613 AND Vykon = 101 AND St = 1")), -1000.0));

    const WipOutcome again = run(2);
    ASSERT_TRUE(again.posting.posted());
    EXPECT_TRUE(again.posted_lines.isEmpty());
    EXPECT_EQ(again.protocol.first(), wip_nothing_posted_text());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE Puvod = ?"), {wip_origin}).toInt(), 2);

    cost(2, 501, 0, 101, 1, 200.0);
    const WipOutcome third = run(2);
    EXPECT_TRUE(test::same_amount(third.debit_total, 200.0));
    EXPECT_TRUE(test::same_amount(posted(QStringLiteral("Su = 121")), 1200.0));
    // Each run of the month takes a batch of its own.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT Davka) FROM Uctovano WHERE Puvod = ?"), {wip_origin}).toInt(), 2);
}

TEST_F(WipTest, HarvestReleasesAndNegativeCostsPostNothing) {
    cost(1, 501, 0, 101, 1, 1000.0);
    cost(1, 613, 100, 101, 1, -600.0);  // work in progress posted earlier
    cost(1, 501, 0, 102, 2, -50.0);
    const WipOutcome outcome = run(1);
    ASSERT_EQ(outcome.groups.size(), 2);
    EXPECT_TRUE(test::same_amount(outcome.debit_total, 400.0));

    WipPlan harvested = plan();
    harvested.harvested.insert(101);
    const WipOutcome release = run(1, harvested);
    EXPECT_TRUE(test::same_amount(release.debit_total, -1000.0));
    // The work in progress of the finished harvest stands at zero again.
    EXPECT_TRUE(test::same_amount(
        sum(QStringLiteral("SELECT SUM(COALESCE(Kcs_MD, 0) - COALESCE(Kcs_Dal, 0)) FROM Uctovano WHERE Su = 613")), 0.0));
    EXPECT_TRUE(release.state_lines.contains(QStringLiteral("121/000 01-101           0,00")))
        << release.state_lines.join(QLatin1Char('|')).toStdString();
}

TEST_F(WipTest, DebitLinesWithoutCentresAndNextYearsAccounts) {
    cost(1, 501, 0, 520, 3, 80.0);
    WipPlan p = plan();
    p.centres_on_debit = true;
    const WipOutcome outcome = run(1, p);
    EXPECT_EQ(outcome.posted_lines.first(), QStringLiteral("121/001 03              80,00         ...   "));
    EXPECT_TRUE(test::same_amount(posted(QStringLiteral("Su = 613 AND Au = 101 AND Vykon = 520 AND St = 3")), -80.0));
}

TEST_F(WipTest, LastYearAndOverheadsCount) {
    db().createTable(last_year_costs_table_def());
    db().exec(QStringLiteral("INSERT INTO Min_rok (U1, U2, U3, U4, Kcs_Md, Kcs_Dal) VALUES (501, 0, 1, 101, 300, 0)"));
    db().createTable(overheads_table_def());
    db().exec(QStringLiteral("INSERT INTO Rezie (Radek, \"Index\", Mesic, U1, U2, U3, U4, Kcs_MD, Kcs_Dal) "
                             "VALUES (1, 2, 3, 599, 912, 1, 101, 50, 0), (1, 2, 2, 599, 912, 1, 101, 20, 0)"));
    WipPlan p = plan();
    p.ranges << WipPlan::Range{599000, 599999};
    EXPECT_TRUE(test::same_amount(run(3, p).debit_total, 350.0));
}

TEST_F(WipTest, WarningOnlyForItsOwnOriginAndClosedMonthRefused) {
    cost(1, 501, 0, 101, 1, 100.0);
    cost(5, 22, 0, 0, 0, 10.0, {{QStringLiteral("Puvod"), QStringLiteral("DAZ 1 INV-12")}});
    EXPECT_TRUE(run(2).warning().isEmpty());
    cost(4, 501, 0, 101, 1, 50.0);
    ASSERT_EQ(run(5).posted_lines.size(), 2);
    const WipOutcome march = run(3);
    EXPECT_EQ(march.later_wip_month, 5);
    EXPECT_TRUE(march.warning().contains(QStringLiteral("Pro období 4 až 5 nutno")));

    control.closed_months[6] = true;
    control.save(session.ledgerFolder + QStringLiteral("/rid_ucet.idx"));
    const WipOutcome closed = run(6);
    EXPECT_EQ(closed.posting.status, PostingResult::Status::ClosedMonth);
    EXPECT_EQ(closed.posting.message, wip_closed_month_text());
}

} // namespace
