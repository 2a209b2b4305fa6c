/*
 * Checks how overhead costs booked on output 961 are spread over base outputs, month by month as
 * running totals. settings() describes one overhead, run() turns it into a plan and distributes
 * it, and the tests read the shares, the undistributed rest and the table rows by kind. The
 * distribution only returns its table; write_overheads_table stores it. The last test checks the
 * settings alone, without a journal.
 */
#include "costs_fixture.h"
#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/costs/overhead_distribution.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// Row 1 "režie RV": output 961 over outputs 100-199 by costs; internal costs 597, revenues 697.
OverheadSettings settings(const char* by_centre, const char* kind = "N") {
    OverheadSettings s;
    s.names[0] = QStringLiteral("režie RV");
    s.outputs[0] = QStringLiteral("961");
    s.from_outputs[0] = QStringLiteral("100");
    s.to_outputs[0] = QStringLiteral("199");
    // "ANO" spreads a centre's overhead over bases of the same centre; "NE" sums the centres and
    // spreads the total over all bases.
    s.by_centre[0] = QString::fromLatin1(by_centre);
    s.analytic[0] = QStringLiteral("912");
    // "N" weighs outputs by their costs, "P" by the ratio numbers given as separate lines.
    s.n_p[0] = QString::fromLatin1(kind);
    s.internal_costs_account = QStringLiteral("597");
    s.internal_revenues_account = QStringLiteral("697");
    return s;
}

struct OverheadsTest : ::testing::Test, test::CostsFixture {
    OverheadDistribution run(const OverheadSettings& s, const QStringList& lines = {}) {
        return distribute_overheads(db(), control, 2026, OverheadPlan::from(s, lines));
    }
    // Kind 1 credits the overhead, kind 2 debits the shares to the base outputs, and kind 3 takes
    // back what found no base as a negative credit.
    static double kind_sum(const OverheadDistribution& d, int kind, int month, bool debit) {
        double total = 0;
        for (const OverheadTableRow& r : d.table)
            if (r.kind == kind && r.month == month) total += debit ? r.md : r.dal;
        return total;
    }
};

TEST_F(OverheadsTest, HundredOverThreeEqualBasesLeavesTheRemainderOnTheLast) {
    cost(3, 501, 0, 961, 1, 100.0);
    // Booked in January but still a base in March, since bases are running totals too.
    for (int output : {101, 102, 103}) cost(1, 501, 0, output, 1, 1.0);
    const OverheadDistribution d = run(settings("ANO"));
    ASSERT_FALSE(d.nothing_to_distribute());
    QList<double> march;
    for (const OverheadLine& b : d.bases)
        if (b.key.month == 3) march << b.share;
    // 100 / 3 is cut to 33.33, and the last base takes 100 - 2 x 33.33 = 33.34, so the shares add
    // up exactly.
    EXPECT_EQ(march, (QList<double>{33.33, 33.33, 33.34}));
    // Counted from March on: February holds no overhead, June holds March's.
    EXPECT_EQ(kind_sum(d, 1, 2, false), 0.0);
    EXPECT_TRUE(test::same_amount(kind_sum(d, 1, 6, false), 100.0));
    // In each month with overhead, the debits to outputs must equal the credit of the overhead.
    for (int month = 3; month <= 12; ++month)
        EXPECT_TRUE(test::same_amount(kind_sum(d, 2, month, true), kind_sum(d, 1, month, false))) << month;
    EXPECT_TRUE(test::same_amount(d.control_md, d.control_dal));
    EXPECT_EQ(d.overheads.first().key.text(), QStringLiteral("ř.01: měs.01-03: 961-01: "));
}

TEST_F(OverheadsTest, TruncatedSharesLoseNoHaller) {
    // 0.29 x 100 is 28.999999999999996 in binary: the cut must still give 0.29.
    cost(1, 501, 0, 961, 1, 0.58);
    // Two equal bases split 0.58 into 0.29 and 0.29. A plain binary cut would give 0.28 and push
    // 0.30 onto the last.
    cost(1, 501, 0, 110, 1, 5.0);
    cost(1, 501, 0, 120, 2, 5.0);
    const OverheadDistribution d = run(settings("NE"));
    QList<double> january;
    for (const OverheadLine& b : d.bases)
        if (b.key.month == 1) january << b.share;
    EXPECT_EQ(january, (QList<double>{0.29, 0.29}));
}

TEST_F(OverheadsTest, BasesOfOtherCentresReceiveNothingPerCentre) {
    cost(1, 501, 0, 961, 1, 50.0);
    cost(1, 501, 0, 961, 2, 30.0);
    cost(1, 501, 0, 110, 1, 10.0);  // centre 2 has no base: its 30 stays undistributed
    cost(1, 601, 0, 120, 1, -10.0);  // a revenue is no base
    const OverheadDistribution d = run(settings("ANO"));
    // The 30 of centre 2 is booked once in January but stays in the running total, so it is
    // undistributed in all twelve months.
    ASSERT_EQ(d.undistributed.size(), 12);
    EXPECT_EQ(d.undistributed.first().key.centre, 2);
    EXPECT_TRUE(test::same_amount(kind_sum(d, 3, 1, false), -30.0));
    EXPECT_TRUE(test::same_amount(kind_sum(d, 2, 1, true), 50.0));
}

TEST_F(OverheadsTest, UndistributedSummedOverheadIsReversedPerCentre) {
    cost(2, 501, 0, 961, 1, 40.0);
    cost(2, 501, 0, 961, 3, 60.0);
    // No base exists at all. The full 40 + 60 is credited and then reversed, which leaves both
    // control totals at zero.
    const OverheadDistribution d = run(settings("NE"));
    EXPECT_TRUE(test::same_amount(kind_sum(d, 1, 2, false), 100.0));
    EXPECT_TRUE(test::same_amount(kind_sum(d, 3, 2, false), -100.0));
    EXPECT_TRUE(test::same_amount(d.control_md, 0));
    EXPECT_TRUE(test::same_amount(d.control_dal, 0));
}

TEST_F(OverheadsTest, RatioNumbersIgnoreTheCostBases) {
    cost(1, 501, 0, 961, 1, 90.0);
    cost(1, 501, 0, 150, 1, 1000.0);
    // A ratio line starts with the two-digit overhead row and the output, and ends with the ratio.
    // 90 splits 1 : 2 into 30 and 60, while the 1000 on output 150 gets no share.
    const OverheadDistribution d = run(settings("ANO", "P"), {QStringLiteral("01-140-01-1"), QStringLiteral("01-141-01-2")});
    QList<std::pair<int, double>> january;
    for (const OverheadLine& b : d.bases)
        if (b.key.month == 1) january << std::pair{b.key.output, b.share};
    EXPECT_EQ(january, (QList<std::pair<int, double>>{{140, 30.0}, {141, 60.0}}));
}

TEST_F(OverheadsTest, NoOverheadWritesNothingAndAWriteReplacesTheTable) {
    cost(1, 501, 0, 110, 1, 10.0);
    EXPECT_TRUE(run(settings("ANO")).nothing_to_distribute());

    // An old row with 5.0 that must vanish; the row count and the first credit of 20 show that
    // writing replaces and does not append.
    write_overheads_table(db(), {{1, 1, 1, 697, 912, 1, 961, 0, 5.0}});
    cost(1, 501, 0, 961, 1, 20.0);
    const OverheadDistribution d = run(settings("ANO"));
    write_overheads_table(db(), d.table);
    const QList<CostAccountingRow> rows = overhead_rows(db());
    EXPECT_EQ(rows.size(), d.table.size());
    EXPECT_EQ(rows.first().su, 697);
    EXPECT_EQ(rows.first().au, 912);
    EXPECT_TRUE(test::same_amount(rows.first().dal, 20.0));
    EXPECT_TRUE(db().tableExists(QStringLiteral("Rezie")));
}

TEST_F(OverheadsTest, InterruptedRunWritesNothing) {
    for (int i = 0; i < 60; ++i) cost(1, 501, 0, 961, 1, 1.0);
    // A progress callback that returns false stops the run, and the table then comes back empty
    // rather than partly filled.
    const OverheadDistribution d =
        distribute_overheads(db(), control, 2026, OverheadPlan::from(settings("ANO"), {}), [](qint64, qint64) { return false; });
    EXPECT_TRUE(d.interrupted);
    EXPECT_TRUE(d.table.isEmpty());
}

TEST(OverheadSettingsCheck, RefusalsOfTheRun) {
    OverheadSettings s = settings("ANO");
    s.names[1] = QStringLiteral("druhá");
    // Two overheads may not share an output, or the same costs would be distributed twice.
    // Messages count rows from 1, the arrays from 0.
    s.outputs[1] = QStringLiteral("961");
    EXPECT_EQ(overhead_settings_faults(s, {}),
              QStringList{QStringLiteral("Na řádku 1 a 2 je uveden stejný výkon pro režii.\r\nNepřípustné - nelze pokračovat.")});
    s.outputs[1] = QStringLiteral("962");
    // Row 2 now needs ratio lines, but the one supplied belongs to row 01.
    s.n_p[1] = QStringLiteral("P");
    EXPECT_EQ(overhead_settings_faults(s, {QStringLiteral("01-140-10-1280")}),
              QStringList{QStringLiteral("Není zadaná základna pro režii č. 2.\r\nNelze pokračovat.")});
    // One fault is expected although row 2 still lacks ratio lines as well.
    s.base_only[0] = QStringLiteral("501");
    s.base_excluded[0] = QStringLiteral("502");
    EXPECT_EQ(overhead_settings_faults(s, {}).size(), 1);
    // The row number needs two digits: "2-" is no base line, "02-" is.
    EXPECT_FALSE(is_base_line(QStringLiteral("2-140-10-1280")));
    EXPECT_TRUE(is_base_line(QStringLiteral("02-140-10-1280")));
    EXPECT_FALSE(overhead_settings_complete(s, {QStringLiteral("2-140-10-1280")}));
}

} // namespace
