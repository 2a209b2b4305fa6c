/*
 * Checks how journal rows turn into cost summaries, formula results, problem messages and itemised
 * report lines. The constructor books one small journal, base() loads its result accounts, and the
 * tests pass that base with a filter and options to the calculation under test. Formula lines,
 * overheads and last year's costs live in tables of their own, which a test creates and fills
 * before it reads them. Expected figures can be traced back by hand to the constructor's rows.
 */
#include "costs_fixture.h"
#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/costs/calculation_formulas.h"
#include "ledger/core/costs/formula_print.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/dataset.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct CalculationTest : ::testing::Test, test::CostsFixture {
    CalculationTest() {
        // Kalk_jed 7 comes back as the output of the last row in summary_by_units, and Nj1 feeds
        // the unit counts of formula results.
        cost(1, 501, 1, 101, 1, 300.0, {{QStringLiteral("Nj1"), 10.0}, {QStringLiteral("Kalk_jed"), 7}});
        cost(2, 501, 1, 102, 2, 100.0, {{QStringLiteral("Nj1"), 5.0}});
        cost(2, 601, 0, 101, 1, -500.0);
        cost(3, 501, 1, 150, 1, 40.0);
        cost(2, 211, 0, 101, 1, 999.0);  // no result account: never loaded
    }
    QList<CalculationRow> base() { return load_calculation_base(db(), control); }

    // Adds one formula line. Intervals are digits without a separator: "100149" means outputs 100
    // to 149, and "501000501999" means accounts 501/000 to 501/999. The text goes through UTF-8
    // because it holds Czech letters; the other strings are plain ASCII.
    void formula(int number, const char* label, const char* text, const char* outputs, const char* value,
                 const char* units = "", int which = 0) {
        // Runs for each added line, so it must leave an existing table and its earlier rows alone;
        // three calls have to give three lines.
        ensure_formulas_table(db());
        db().insert(formulas_table_name, {{QStringLiteral("Cislo_vzorce"), number},
                                          {QStringLiteral("Poradi"), QString::fromLatin1(label)},
                                          {QStringLiteral("Text"), QString::fromUtf8(text)},
                                          {QStringLiteral("Vykony1"), QString::fromLatin1(outputs)},
                                          {QStringLiteral("Hodnota1"), QString::fromLatin1(value)},
                                          {QStringLiteral("NJ1"), QString::fromLatin1(units)},
                                          {QStringLiteral("Ktera_NJ"), which}});
    }
};

TEST_F(CalculationTest, SummaryByAccountsGivesEachPassItsCodes) {
    CalculationFilter filter;
    // Leaves out output 150, whose 40 is booked in month 3.
    filter.last_month = 2;
    CalculationOptions options;
    const QList<SummaryRow> rows = summary_by_accounts(base(), filter, options);
    QList<std::tuple<int, int, int, double, double>> got;
    for (const SummaryRow& r : rows) got << std::tuple(r.output, r.centre, r.su, r.md, r.dal);
    using T = std::tuple<int, int, int, double, double>;
    // Centre 100 stands for all centres of an output and output 1000 for all outputs. The same
    // amounts therefore return in several passes: 300 of output 101 and 100 of output 102 come
    // once by centre, once under centre 100, and together as 400 under 1000.
    EXPECT_EQ(got, (QList<T>{T{101, 1, 501, 300, 0}, T{101, 1, 601, 0, 500}, T{101, 100, 501, 300, 0},
                             T{101, 100, 601, 0, 500}, T{102, 2, 501, 100, 0}, T{102, 100, 501, 100, 0},
                             T{1000, 100, 501, 400, 0}, T{1000, 100, 601, 0, 500}}));

    // With everything merged, the centre range 2-5 leaves just the 100 booked on centre 2, and the
    // analytic account 1 becomes 0.
    options.outputs_together = options.centres_together = options.only_synthetic = true;
    filter.centres = QStringLiteral("2-5");
    const QList<SummaryRow> together = summary_by_accounts(base(), filter, options);
    ASSERT_EQ(together.size(), 1);
    EXPECT_EQ(together.first().au, 0);
    EXPECT_EQ(together.first().md, 100.0);
}

TEST_F(CalculationTest, OverheadsEnterAsTheDifferenceOfTheirMonthsAndLastYearAtTheFirst) {
    db().createTable(overheads_table_def());
    // Stored overheads are running totals from the start of the year. Months 2 to 3 are therefore
    // month 3 less month 1: 25 - 10 = 15.
    db().exec(QStringLiteral("INSERT INTO Rezie (Radek, \"Index\", Mesic, U1, U2, U3, U4, Kcs_MD, Kcs_Dal) VALUES "
                             "(1, 2, 1, 597, 912, 1, 101, 10, 0), (1, 2, 3, 597, 912, 1, 101, 25, 0)"));
    CalculationFilter filter;
    filter.first_month = 2;
    filter.last_month = 3;
    double total = 0;
    // Summing makes the check hold whether the difference comes as one row or as an added and a
    // subtracted one.
    for (const CalculationRow& r : overhead_additions(db(), filter)) total += r.md;
    EXPECT_EQ(total, 15.0);
    filter.first_month = 1;
    EXPECT_EQ(overhead_additions(db(), filter).size(), 1);  // nothing stored for month 0

    db().createTable(last_year_costs_table_def());
    // U3 is the centre, so the filter on centre 1 drops the row with 9. The table is filled
    // without a month, and the loaded row takes month 1, the filter's first month here.
    db().exec(QStringLiteral("INSERT INTO Min_rok (U1, U2, U3, U4, Kcs_Md, Kcs_Dal) VALUES (501, 1, 1, 101, 70, 0), "
                             "(501, 1, 9, 101, 5, 0)"));
    filter.centres = QStringLiteral("1");
    const QList<CalculationRow> last = last_year_additions(db(), filter);
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last.first().month, 1);
}

TEST_F(CalculationTest, FormulaParsedCheckedAndComputed) {
    // The two formulas split outputs 100 to 199 without overlap, so 101, 102 and 150 each belong
    // to exactly one of them. The second line of formula 1 names no outputs, as it works on those
    // of the first.
    formula(1, "01", "Materiál", "100149", "501000501999", "501000501999", 1);
    formula(1, "10", "Tržby", "", "601000601999");
    formula(2, "01", "Ostatní", "150199", "501000501999");
    const QList<FormulaLine> lines = read_formula_lines(db());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(check_formulas(lines, base()).clean());
    // Both ends of the interval belong to it: 501/004 is in, 501/005 is out.
    EXPECT_TRUE(account_in_interval(501, 4, QStringLiteral("501001501004")));
    EXPECT_FALSE(account_in_interval(501, 5, QStringLiteral("501001501004")));

    CalculationFilter filter;
    CalculationOptions options;
    options.outputs_together = true;
    options.centres_together = true;
    QSet<int> uncovered;
    // With outputs merged, a result's output is 1000 plus the formula number. Formula 1 gives 300
    // + 100 = 400 in costs and 10 + 5 = 15 units, since its first line asks for unit 1; formula 2
    // gives the 40 of output 150 and no units.
    const QList<FormulaResult> results = calculate_by_formulas(base(), filter, options, lines, control, &uncovered);
    QList<std::tuple<int, QString, double, double>> got;
    for (const FormulaResult& r : results) got << std::tuple(r.output, r.label.trimmed(), r.kcs, r.nj);
    using T = std::tuple<int, QString, double, double>;
    // The revenue line counts credit - debit.
    EXPECT_EQ(got, (QList<T>{T{1001, QStringLiteral("01"), 400, 15}, T{1001, QStringLiteral("10"), 500, 0},
                             T{1002, QStringLiteral("01"), 40, 0}}));
    EXPECT_TRUE(uncovered.isEmpty());

}

TEST_F(CalculationTest, BadFormulasAreRefusedWithTheirMessages) {
    formula(1, "01", "Materiál", "100160", "501000501999");
    // Breaks three rules at once, and each gets its own message: a second line names outputs, its
    // account interval has 11 digits instead of 12, and it gives a unit interval with unit number
    // 0.
    formula(1, "2", "Druhá", "100199", "50100050199", "501000501999", 0);
    formula(2, "01", "Překryv", "150199", "501000501999");
    const FormulaCheck check = check_formulas(read_formula_lines(db()), base());
    QStringList expected{QStringLiteral("Vzorec 1, pořadí 2: 2. věta vzorce má zadaný výkon - nepřípustné."),
                         QStringLiteral("Vzorec 1, pořadí 2: 2. věta vzorce má chybnou strukturu účtu."),
                         QStringLiteral("Vzorec 1, pořadí 2: 2. věta vzorce nemá zadané číslo NJ.")};
    // Outputs on the refused second line still count as named. 100-160, 100-199 and 150-199
    // overlap three times on 150 to 160 and twice elsewhere.
    for (int v = 100; v <= 199; ++v)
        expected << QStringLiteral("Výkon %1 je zadaný %2 krát.").arg(v).arg(v >= 150 && v <= 160 ? 3 : 2);
    EXPECT_EQ(check.line_faults, expected);
    EXPECT_TRUE(check.output_faults.isEmpty());

    db().exec(QStringLiteral("DELETE FROM VZOREC"));
    // A first line without outputs is a fault of the line, and it also leaves the outputs of the
    // base without a formula, reported in ascending order.
    formula(1, "01", "", "", "501000501999");
    const FormulaCheck empty = check_formulas(read_formula_lines(db()), base());
    EXPECT_EQ(empty.line_faults,
              QStringList{QStringLiteral("Vzorec 1, pořadí 01:  první věta nemá zadaný žádný výkon.")});
    EXPECT_EQ(empty.output_faults,
              (QStringList{QStringLiteral("Výkon 101 není zadaný v žádném kalkulačním vzorci."),
                           QStringLiteral("Výkon 102 není zadaný v žádném kalkulačním vzorci."),
                           QStringLiteral("Výkon 150 není zadaný v žádném kalkulačním vzorci.")}));
}

TEST_F(CalculationTest, UnitSummaryAndItemisedRowsReadOnlyTheJournal) {
    CalculationFilter filter;
    const QList<SummaryRow> units = summary_by_units(base(), filter);
    ASSERT_EQ(units.size(), 3);
    EXPECT_EQ(units.last().output, 7);
    const QList<CalculationRow> items = itemised_rows(base(), filter);
    QList<int> outputs;
    for (const CalculationRow& r : items) outputs << r.output;
    EXPECT_EQ(outputs, (QList<int>{101, 101, 102, 150}));

    const report::DataSources sources =
        itemised_sources(items, CostNames(db()), read_firm_setup(db()), CalculationHeading{2026});
    // The cast is unchecked, so "radky" has to be a MemoryDataset; another dataset type would make
    // the reads below undefined.
    auto lines = std::static_pointer_cast<report::MemoryDataset>(sources.dataset(QStringLiteral("radky")));
    // The total is looked up by its text, not its position. Without this flag a missing total row
    // would pass unnoticed, as the checks inside the loop would never run.
    bool total_found = false;
    for (int i = 0; i < lines->size(); ++i)
        if (lines->row(i).value(1).toString() == QStringLiteral("Součet za výkon 101")) {
            total_found = true;
            EXPECT_EQ(lines->row(i).value(9).toString(), QStringLiteral("300,00"));
            EXPECT_EQ(lines->row(i).value(10).toString(), QStringLiteral("500,00"));
        }
    EXPECT_TRUE(total_found);
}

} // namespace
