/*
 * Checks the trial balance in its narrow, wide and by-centre forms. The journal is summed into a
 * work table, trial_balance_lines turns that into lines for centres, analytic and synthetic
 * accounts, a total and a recapitulation by account class, and the tests look lines up by kind and
 * account. Narrow lines carry three pairs of debit and credit: opening, period turnover and
 * closing. Wide ones put the turnover from January before the closing. Most expected values come
 * from the fixture's rows, and one test computes them again with its own SQL.
 */
#include "books_fixture.h"
#include "ledger/core/books/account_chart.h"
#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/books/trial_balance_lines.h"
#include "ledger/core/books/trial_balance_table.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using Kind = TrialBalanceLine::Kind;

namespace {

struct Pair {
    double md, dal;
};

// Owns the lines of one run. Pointers from find lead into this list, so the object has to stay in
// a variable while they are used.
struct TrialBalance {
    QList<TrialBalanceLine> lines;

    // For a recapitulation line su holds the account class, 0 to 9, and the total is found under
    // 0. The zero defaults therefore fit the kinds that have no analytic account or centre.
    const TrialBalanceLine* find(Kind kind, int su, int au = 0, int st = 0) const {
        for (const TrialBalanceLine& l : lines)
            if (l.kind == kind && l.su == su && l.au == au && l.st == st) return &l;
        return nullptr;
    }
    int count(Kind kind) const {
        return int(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.kind == kind; }));
    }
};

// The table has to be built with the same period and centre setting that the lines are made with,
// so both come from o. The work table and the chart go away on return; the lines stay as values.
TrialBalance run(test::BooksFixture& f, TrialBalanceOptions o) {
    const std::unique_ptr<WorkTable> table = build_trial_balance_table(f.db(), o.period, o.by_centre, {});
    AccountChart chart(f.db());
    return {trial_balance_lines(f.db(), table->name(), o, chart)};
}

TrialBalanceOptions options(int first, int last, bool wide, bool by_centre) {
    TrialBalanceOptions o;
    o.period = BookPeriod::of(2026, first, last);
    o.wide = wide;
    o.by_centre = by_centre;
    return o;
}

// Compares the pairs in column order. The size check also tells the forms apart, three pairs for
// narrow and four for wide, and keeps the index within the line. An ASSERT leaves this helper
// alone, so the calling test goes on with its next check.
void expect_amounts(const TrialBalanceLine* line, std::initializer_list<Pair> expected) {
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->amounts.size(), expected.size());
    int i = 0;
    for (const Pair& p : expected) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(line->amounts[size_t(i)].md, p.md, 1e-9);
        EXPECT_NEAR(line->amounts[size_t(i)].dal, p.dal, 1e-9);
        ++i;
    }
}

} // namespace

// Months 2-3 of the fixture, worked out by hand: opening before February (month 0, January and
// 2025), the turnover of February and March, the closing state on the side of the account type, or
// on the other side where the balance stands against it, always positive.
TEST(TrialBalance, NarrowFirmLinesFollowTheAccountTypes) {
    test::BooksFixture f;
    const TrialBalance tb = run(f, options(2, 3, false, false));
    expect_amounts(tb.find(Kind::Analytic, 211, 0), {{800, 0}, {400.10, 0}, {1200.10, 0}});      // AKT
    expect_amounts(tb.find(Kind::Analytic, 211, 1), {{0, 0}, {50, 0}, {50, 0}});
    expect_amounts(tb.find(Kind::Synthetic, 211), {{800, 0}, {450.10, 0}, {1250.10, 0}});
    expect_amounts(tb.find(Kind::Synthetic, 321), {{0, 500}, {0, 363}, {0, 863}});                // PAS
    // Both sides of the turnover are shown in full, 63 and 100; the netting to 37 happens in the
    // closing state.
    expect_amounts(tb.find(Kind::Synthetic, 343), {{0, 0}, {63, 100}, {0, 37}});                  // ZUS
    expect_amounts(tb.find(Kind::Synthetic, 411), {{0, 1000}, {0, 0}, {0, 1000}});  // not in the chart: AKT, a credit balance
    expect_amounts(tb.find(Kind::Synthetic, 501), {{700, 0}, {300, 0}, {1000, 0}});
    expect_amounts(tb.find(Kind::Synthetic, 602), {{0, 0}, {0, 350.10}, {0, 350.10}});
    EXPECT_EQ(tb.find(Kind::Synthetic, 0), nullptr);
    // The closing totals add the account balances, not the turnovers: debit 1250,10 + 1000 and
    // credit 863 + 37 + 1000 + 350,10 both give 2250,10.
    expect_amounts(tb.find(Kind::Total, 0), {{1500, 1500}, {813.10, 813.10}, {2250.10, 2250.10}});
    expect_amounts(tb.find(Kind::Recapitulation, 2), {{800, 0}, {450.10, 0}, {1250.10, 0}});
    // Class 3 joins 321 and 343, so its closing credit is 863 + 37 = 900.
    expect_amounts(tb.find(Kind::Recapitulation, 3), {{0, 500}, {63, 463}, {0, 900}});
    expect_amounts(tb.find(Kind::Recapitulation, 4), {{0, 1000}, {0, 0}, {0, 1000}});
    // A class without accounts still has a line, filled with zeros.
    expect_amounts(tb.find(Kind::Recapitulation, 7), {{0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(tb.count(Kind::Centre), 0);
}

// From January: the state at 1 January, the period, the turnover from January and the same closing.
TEST(TrialBalance, WideFirmLinesAddTheTurnoverFromJanuaryAndNames) {
    test::BooksFixture f;
    const TrialBalance tb = run(f, options(2, 3, true, false));
    const TrialBalanceLine* cash = tb.find(Kind::Analytic, 211, 0);
    // The January expense of 200 is in the third pair but not in the second, as the period starts
    // in February: 1000 + 400,10 - 200 = 1200,10.
    expect_amounts(cash, {{1000, 0}, {400.10, 0}, {400.10, 200}, {1200.10, 0}});
    // The chart holds this name with a capital letter; the line prints it in lower case.
    EXPECT_EQ(cash->name, QStringLiteral("pokladna"));
    EXPECT_EQ(tb.find(Kind::Analytic, 411, 0)->name, QStringLiteral("účet není v osnově"));
    // The 500 of 2025 is the state at 1 January, and January's 200 plus February's 300 make the
    // third pair 500.
    expect_amounts(tb.find(Kind::Synthetic, 501), {{500, 0}, {300, 0}, {500, 0}, {1000, 0}});

    const TrialBalance from_january = run(f, options(1, 3, true, false));
    const TrialBalanceLine* total = from_january.find(Kind::Total, 0);
    ASSERT_NE(total, nullptr);
    // When the period itself begins in January, its turnover and the turnover from January cover
    // the same months and must be equal.
    EXPECT_NEAR(total->amounts[1].md, total->amounts[2].md, 1e-9);
    EXPECT_NEAR(total->amounts[1].dal, total->amounts[2].dal, 1e-9);
}

// A cost-centre line for every centre with amounts; the analytic line only over two or more.
TEST(TrialBalance, ByCentrePrintsAnAnalyticLineOnlyOverSeveralCentres) {
    test::BooksFixture f;
    const TrialBalance tb = run(f, options(2, 3, false, true));
    expect_amounts(tb.find(Kind::Centre, 602, 0, 1), {{0, 0}, {0, 300.10}, {0, 300.10}});
    expect_amounts(tb.find(Kind::Centre, 602, 0, 2), {{0, 0}, {0, 50}, {0, 50}});
    expect_amounts(tb.find(Kind::Analytic, 602, 0), {{0, 0}, {0, 350.10}, {0, 350.10}});
    // The February cost of 501 went to centre 1, while the older 700 has centre 0. That makes two
    // centres, so the analytic line is printed.
    expect_amounts(tb.find(Kind::Centre, 501, 0, 0), {{700, 0}, {0, 0}, {700, 0}});
    EXPECT_NE(tb.find(Kind::Analytic, 501, 0), nullptr);
    EXPECT_NE(tb.find(Kind::Centre, 211, 0, 0), nullptr);
    // Account 211/000 has amounts under centre 0 alone, so its centre line stands without an
    // analytic line above it.
    EXPECT_EQ(tb.find(Kind::Analytic, 211, 0), nullptr);
}

// The lines agree with plain sums of the journal for every variant and several periods.
TEST(TrialBalance, AgreesWithAnIndependentQueryOfTheJournal) {
    test::BooksFixture f;
    // The pair 4 and 2 starts after it ends: no row can be both from April on and up to February,
    // so the turnover is zero and the rows up to February are all opening state.
    for (const auto& [first, last] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{1, 12}, std::pair{4, 2}})
        for (bool wide : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1-%2 %3").arg(first).arg(last).arg(wide).toStdString());
            const TrialBalance tb = run(f, options(first, last, wide, false));
            const int last_period = 2026 * 100 + last, first_period = 2026 * 100 + first;
            // The CASE without ELSE gives NULL outside the period; total() turns a sum of NULLs
            // into 0, where sum() would stay NULL. The first period is bound twice, once for each
            // CASE, and the last period comes third.
            store::Query q = f.db().query(
                QStringLiteral("SELECT Su, round(total(Kcs_MD) - total(Kcs_Dal), 2), "
                               "round(total(CASE WHEN Rok_zuctovani * 100 + Mesic_zuctovani >= ? THEN Kcs_MD END), 2), "
                               "round(total(CASE WHEN Rok_zuctovani * 100 + Mesic_zuctovani >= ? THEN Kcs_Dal END), 2) "
                               "FROM Uctovano WHERE Su <> 0 AND Rok_zuctovani * 100 + Mesic_zuctovani <= ? "
                               "GROUP BY Su"),
                {first_period, first_period, last_period});
            int accounts = 0;
            while (q.next()) {
                const int su = q.value(0).toInt();
                const TrialBalanceLine* line = tb.find(Kind::Synthetic, su);
                ASSERT_NE(line, nullptr) << su;
                // The closing pair is taken from the back because its index is 2 in narrow lines
                // and 3 in wide ones; the period turnover has index 1 in both. The closing is
                // compared as debit less credit, so the side it is printed on does not matter.
                const DebitCredit& closing = line->amounts.back();
                EXPECT_NEAR(closing.md - closing.dal, q.value(1).toDouble(), 0.001) << su;
                EXPECT_NEAR(line->amounts[1].md, q.value(2).toDouble(), 0.001) << su;
                EXPECT_NEAR(line->amounts[1].dal, q.value(3).toDouble(), 0.001) << su;
                ++accounts;
            }
            // The loop proves that no account of the query lacks a line; the equal count proves
            // that there are no extra lines.
            EXPECT_EQ(tb.count(Kind::Synthetic), accounts);
        }
}

TEST(TrialBalance, AccountRangeKeepsOnlyItsClasses) {
    test::BooksFixture f;
    TrialBalanceOptions o = options(2, 3, false, false);
    o.su_from = 500;
    o.su_to = 599;
    const TrialBalance tb = run(f, o);
    EXPECT_EQ(tb.count(Kind::Synthetic), 1);
    EXPECT_NE(tb.find(Kind::Synthetic, 501), nullptr);
    // The lines of the other classes are not dropped by the account range, they are there with
    // zeros.
    for (int c = 0; c < 10; ++c)
        if (c != 5) expect_amounts(tb.find(Kind::Recapitulation, c), {{0, 0}, {0, 0}, {0, 0}});
}

// The distribution of the month before the period enters the opening state and leaves in its
// first month; that of the last month stays, so the closing state carries it.
TEST(TrialBalance, DistributedOverheadsEnterAsTheirCumulativeMonths) {
    test::BooksFixture f;
    f.db().createTable(overheads_table_def());
    // Each month holds the sum since January, so March's 250 already contains January's 100. U1
    // becomes the account and U3 the centre of the row.
    const struct {
        int month, su, st;
        double md, dal;
    } rows[] = {{1, 699, 1, 0, 100}, {1, 599, 2, 100, 0}, {3, 699, 1, 0, 250}, {3, 599, 2, 250, 0}};
    for (const auto& r : rows)
        f.db().insert(overheads_table_name, {{QStringLiteral("Radek"), 1}, {QStringLiteral("Index"), r.md ? 2 : 1},
                                             {QStringLiteral("Mesic"), r.month}, {QStringLiteral("U1"), r.su},
                                             {QStringLiteral("U2"), 1}, {QStringLiteral("U3"), r.st},
                                             {QStringLiteral("U4"), 100}, {QStringLiteral("Kcs_MD"), r.md},
                                             {QStringLiteral("Kcs_Dal"), r.dal}});
    const TrialBalance tb = run(f, options(2, 3, false, false));
    // January's 100 is the opening. February takes it out and March brings 250 in, so the turnover
    // is 250 - 100 = 150 and the closing 250.
    expect_amounts(tb.find(Kind::Synthetic, 599), {{100, 0}, {150, 0}, {250, 0}});
    expect_amounts(tb.find(Kind::Synthetic, 699), {{0, 100}, {0, 150}, {0, 250}});  // not in the chart: AKT

    // A period from January takes nothing into the opening state.
    const TrialBalance from_january = run(f, options(1, 3, false, false));
    // January's 100 is replaced by the March figure and not added to it, so the turnover is 250
    // and not 350.
    expect_amounts(from_january.find(Kind::Synthetic, 599), {{0, 0}, {250, 0}, {250, 0}});
}

TEST(AccountChart, BalanceSideRuleKeepsTheDifference) {
    // AKT gives debit less credit on the debit side and PAS credit less debit on the credit side,
    // both with a minus sign if the balance stands against the type: AKT with 30 and 100 gives
    // -70. ZUS puts the difference on the larger side, so it is not negative here.
    const struct {
        const char* kind;
        Pair in, out;
    } cases[] = {{"AKT", {100, 30}, {70, 0}},  {"AKT", {30, 100}, {-70, 0}}, {"PAS", {100, 30}, {0, -70}},
                 {"PAS", {30, 100}, {0, 70}},  {"ZUS", {30, 100}, {0, 70}},  {"ZUS", {100, 30}, {70, 0}},
                 {"ZUS", {50, 50}, {0, 0}},    {"", {30, 100}, {-70, 0}}};
    for (const auto& c : cases) {
        // This rule keeps the sign, while the trial balance lines above move a negative balance to
        // the other side: account 411 closes there with 1000 credit, not with -1000 debit.
        const DebitCredit got = balance_on_side(QString::fromLatin1(c.kind), {c.in.md, c.in.dal});
        EXPECT_DOUBLE_EQ(got.md, c.out.md) << c.kind << c.in.md;
        EXPECT_DOUBLE_EQ(got.dal, c.out.dal) << c.kind << c.in.md;
    }
}
