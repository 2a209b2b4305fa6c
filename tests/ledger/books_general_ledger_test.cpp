/*
 * Checks the general ledger in two stages and the period type behind it. GeneralLedgerRows
 * delivers the opening states and journal rows of a period one at a time, and GeneralLedgerLines
 * takes them in and adds account headings, turnovers, balances, the grand total and a
 * recapitulation of costs and revenues. The tests collect either stream into a vector and compare
 * it with sums worked out from the fixture.
 */
#include "books_fixture.h"
#include "ledger/core/books/account_chart.h"
#include "ledger/core/books/book_period.h"
#include "ledger/core/books/general_ledger_lines.h"
#include "ledger/core/books/general_ledger_rows.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using Kind = GeneralLedgerLine::Kind;

namespace {

// Drains the row source: next() gives one row per call and an empty optional at the end, so a
// source serves for one pass.
std::vector<GeneralLedgerRow> all_rows(test::BooksFixture& f, const BookPeriod& p) {
    GeneralLedgerRows rows(f.db(), p);
    std::vector<GeneralLedgerRow> out;
    while (auto r = rows.next()) out.push_back(*r);
    return out;
}

// The rows and the chart are declared before the line builder that is constructed from them, so
// they are also destroyed after it. The row source is consumed through the builder and must not be
// read separately here.
std::vector<GeneralLedgerLine> all_lines(test::BooksFixture& f, const BookPeriod& p) {
    GeneralLedgerRows rows(f.db(), p);
    AccountChart chart(f.db());
    GeneralLedgerLines lines(rows, chart, f.control, p);
    std::vector<GeneralLedgerLine> out;
    while (auto l = lines.next()) out.push_back(*l);
    return out;
}

// Returns the first line with this kind and exact label, or nullptr. The pointer leads into the
// caller's vector, so that vector has to be kept in a variable while the result is used.
const GeneralLedgerLine* find(const std::vector<GeneralLedgerLine>& lines, Kind kind, const QString& label) {
    for (const GeneralLedgerLine& l : lines)
        if (l.kind == kind && l.label == label) return &l;
    return nullptr;
}

} // namespace

// The opening state of each analytic account first (its debits and credits before February, not
// netted), then its rows by month and document; no account 0, nothing after March.
TEST(GeneralLedgerRows, OpeningStateThenThePeriodInBookOrder) {
    test::BooksFixture f;
    const std::vector<GeneralLedgerRow> rows = all_rows(f, BookPeriod::of(2026, 2, 3));
    struct Expected {
        int su, au, month, document;
        double md, dal;
    };
    // Month 0 and document 0 mark an opening row. Account 501 opens with 500 from 2025 plus 200
    // from January = 700, and 411 appears through its opening alone, as it has no rows in the
    // period.
    const Expected expected[] = {{211, 0, 0, 0, 1000, 200},  {211, 0, 2, 20, 300.10, 0}, {211, 0, 3, 31, 100, 0},
                                 {211, 1, 3, 30, 50, 0},      {321, 0, 0, 0, 0, 500},     {321, 0, 2, 21, 0, 363},
                                 {343, 0, 2, 21, 63, 0},      {343, 0, 3, 31, 0, 100},    {411, 0, 0, 0, 0, 1000},
                                 {501, 0, 0, 0, 700, 0},      {501, 0, 2, 21, 300, 0},    {602, 0, 2, 20, 0, 300.10},
                                 {602, 0, 3, 30, 0, 50}};
    // Stops here on a different count, since the loop indexes both lists with the same i.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].su, expected[i].su);
        EXPECT_EQ(rows[i].au, expected[i].au);
        EXPECT_EQ(rows[i].month, expected[i].month);
        EXPECT_EQ(rows[i].document, expected[i].document);
        EXPECT_NEAR(rows[i].md, expected[i].md, 1e-9);
        EXPECT_NEAR(rows[i].dal, expected[i].dal, 1e-9);
    }
}

TEST(GeneralLedgerRows, EdgesOfThePeriod) {
    test::BooksFixture f;
    // A first month after the last: every row up to the last month is opening state.
    for (const GeneralLedgerRow& r : all_rows(f, BookPeriod::of(2026, 4, 2))) EXPECT_TRUE(r.is_opening());

    // Earlier debits and credits that sum to 0 give no opening row; equal but not 0 give one.
    f.add({{1, 2026, 1, 231, 0, 10.0, {}}, {1, 2026, 1, 231, 0, -10.0, {}}, {1, 2026, 1, 232, 0, 7.0, 7.0}});
    // An account with rows only after the last month does not appear.
    f.add({{5, 2026, 1, 233, 0, 1.0, {}}});
    // Account 231 has debits of 10 and -10, so both its sums are 0. Account 232 has 7 on each
    // side: its balance is 0 too, but the sums are not, so the opening row depends on the sums and
    // not on the balance.
    const std::vector<GeneralLedgerRow> rows = all_rows(f, BookPeriod::of(2026, 2, 3));
    auto rows_of = [&](int su) { return std::count_if(rows.begin(), rows.end(), [&](auto& r) { return r.su == su; }); };
    EXPECT_EQ(rows_of(231), 0);
    EXPECT_EQ(rows_of(232), 1);
    EXPECT_EQ(rows_of(233), 0);
}

TEST(GeneralLedger, AccountLinesOpeningTurnoverAndBalance) {
    test::BooksFixture f;
    const std::vector<GeneralLedgerLine> lines = all_lines(f, BookPeriod::of(2026, 2, 3));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].kind, Kind::Account);
    EXPECT_EQ(lines[0].label, QStringLiteral("211 / 000: Pokladna"));
    EXPECT_EQ(lines[1].label, QStringLiteral("Počáteční stav účtu 211 / 000 k 1.2.2026:"));
    // The row source gave 1000 and 200 for this opening; the printed line nets them to 800 on the
    // debit side and shows dots on the other.
    EXPECT_EQ(lines[1].md, QStringLiteral("800,00"));
    EXPECT_EQ(lines[1].dal, QStringLiteral("...    "));
    EXPECT_EQ(lines[2].kind, Kind::Row);
    EXPECT_EQ(lines[2].account, QStringLiteral("2  211 ..."));
    EXPECT_EQ(lines[2].date, QStringLiteral("20.2.2026"));
    EXPECT_EQ(lines[2].md, QStringLiteral("300,10"));

    // Footer labels write the analytic account as 0, where the heading and opening lines write
    // 000. The turnover is 300,10 + 100 = 400,10 without the opening, and an empty side prints as
    // 0,00 instead of dots.
    const GeneralLedgerLine* turnover = find(lines, Kind::AnalyticTurnover, QStringLiteral("Obrat účtu 211 / 0 k 31.3.2026:"));
    ASSERT_NE(turnover, nullptr);
    EXPECT_EQ(turnover->md, QStringLiteral("400,10"));
    EXPECT_EQ(turnover->dal, QStringLiteral("0,00"));
    // The balance does include the opening: 800 + 400,10 = 1 200,10.
    const GeneralLedgerLine* balance = find(lines, Kind::AnalyticBalance, QStringLiteral("Zůstatek účtu 211 / 0 k 31.3.2026:"));
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->md, QStringLiteral("1 200,10"));

    // The synthetic balance joins the analytic accounts: 1 200,10 of 211/000 and 50 of 211/001.
    const GeneralLedgerLine* synthetic = find(lines, Kind::SyntheticBalance, QStringLiteral("Zůstatek účtu 211 k 31.3.2026:"));
    ASSERT_NE(synthetic, nullptr);
    EXPECT_NEAR(synthetic->amount.md, 1250.10, 1e-9);
    EXPECT_NE(find(lines, Kind::SyntheticTurnover, QStringLiteral("Obrat za období 2 až 3 / 2026:")), nullptr);

    // Balance sides: a liability on the credit side, DPH (ZUS) on the larger, an account missing
    // from the chart on the debit side.
    EXPECT_NEAR(find(lines, Kind::SyntheticBalance, QStringLiteral("Zůstatek účtu 321 k 31.3.2026:"))->amount.dal, 863, 1e-9);
    // Debits of 63 against credits of 100 leave 37 on the credit side.
    EXPECT_NEAR(find(lines, Kind::SyntheticBalance, QStringLiteral("Zůstatek účtu 343 k 31.3.2026:"))->amount.dal, 37, 1e-9);
    // On the debit side a credit balance of 1000 is kept as a negative amount, not moved across.
    EXPECT_NEAR(find(lines, Kind::SyntheticBalance, QStringLiteral("Zůstatek účtu 411 k 31.3.2026:"))->amount.md, -1000, 1e-9);
    EXPECT_NE(find(lines, Kind::Account, QStringLiteral("411 / 000: účet není v osnově")), nullptr);
}

// The grand total counts every row, opening states included; the account footers add up to it.
TEST(GeneralLedger, GrandTotalEqualsTheAccountsAndTheRecapitulationTheRanges) {
    test::BooksFixture f;
    const std::vector<GeneralLedgerLine> lines = all_lines(f, BookPeriod::of(2026, 2, 3));
    const GeneralLedgerLine* total = find(lines, Kind::Total, QStringLiteral("CELKOVÝ SOUČET:"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->section, 2);
    // The openings bring 1 700 on each side (1000 + 700 debit, 200 + 500 + 1000 credit) and the
    // period 813,10, together 2 513,10.
    EXPECT_EQ(total->md, QStringLiteral("2 513,10 MD"));
    EXPECT_EQ(total->dal, QStringLiteral("2 513,10 Dal"));

    // The analytic turnover footers hold the period alone, so they sum to 813,10; the openings of
    // 1 700 make up the rest of the grand total.
    AmountSum md, dal;
    for (const GeneralLedgerLine& l : lines)
        if (l.kind == Kind::AnalyticTurnover) md.add(l.amount.md), dal.add(l.amount.dal);
    EXPECT_NEAR(md.value(), 813.10, 1e-9);
    EXPECT_NEAR(dal.value(), 813.10, 1e-9);

    // The column line is found by kind alone, because its texts are what is being checked.
    const GeneralLedgerLine* columns = nullptr;
    for (const GeneralLedgerLine& l : lines)
        if (l.kind == Kind::RecapColumns) columns = &l;
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(columns->columns[0], QStringLiteral("Stav k 1.2.2026"));
    EXPECT_EQ(columns->columns[1], QStringLiteral("Zúčtováno 2 - 3/2026"));
    EXPECT_EQ(columns->columns[2], QStringLiteral("Stav k 31.3.2026"));
    // Costs come from accounts 500-599 and revenues from 600-699, as set in the fixture. The
    // result is revenues less costs, so the posted column gives 350,10 - 300 = 50,10, and closing
    // is opening plus posted: -700 + 50,10 = -649,90.
    const struct {
        const char* label;
        double opening, posted, closing;
    } recap[] = {{"Náklady celkem:", 700, 300, 1000},
                 {"Výnosy celkem:", 0, 350.10, 350.10},
                 {"HOSPODÁŘSKÝ VÝSLEDEK", -700, 50.10, -649.90}};
    for (const auto& r : recap) {
        const GeneralLedgerLine* line = find(lines, Kind::RecapLine, QString::fromUtf8(r.label));
        ASSERT_NE(line, nullptr) << r.label;
        EXPECT_EQ(line->section, 3);
        EXPECT_NEAR(line->values[0], r.opening, 1e-9) << r.label;
        EXPECT_NEAR(line->values[1], r.posted, 1e-9) << r.label;
        EXPECT_NEAR(line->values[2], r.closing, 1e-9) << r.label;
    }
    EXPECT_EQ(find(lines, Kind::RecapLine, QStringLiteral("HOSPODÁŘSKÝ VÝSLEDEK"))->columns[2], QStringLiteral("-649,90"));
}

TEST(GeneralLedger, TurnoverHeadingRepeatsTheMonthsAsTyped) {
    test::BooksFixture f;
    // The months are passed as texts because the heading compares and prints them as typed: 3 and
    // 3 give the short form, while 3 and 03 are the same month but print as a range.
    const auto same = all_lines(f, BookPeriod::of(2026, QStringLiteral("3"), QStringLiteral("3")));
    EXPECT_NE(find(same, Kind::SyntheticTurnover, QStringLiteral("Obrat za období 3 / 2026:")), nullptr);
    const auto typed = all_lines(f, BookPeriod::of(2026, QStringLiteral("3"), QStringLiteral("03")));
    EXPECT_NE(find(typed, Kind::SyntheticTurnover, QStringLiteral("Obrat za období 3 až 03 / 2026:")), nullptr);
}

TEST(BookPeriod, NamesHeadingsAndTheRunGuard) {
    EXPECT_EQ(obdobi_slovy(1), QStringLiteral("leden"));
    EXPECT_EQ(obdobi_slovy(7), QStringLiteral("červenec"));
    EXPECT_EQ(obdobi_slovy(12), QStringLiteral("prosinec"));
    // Numbers outside 1 to 12 give a placeholder text, not an exception.
    EXPECT_EQ(obdobi_slovy(0), QStringLiteral("???"));
    EXPECT_EQ(obdobi_slovy(13), QStringLiteral("???"));
    EXPECT_EQ(period_heading(BookPeriod::of(2026, 3, 3)), QStringLiteral("za účetní období březen 2026"));
    EXPECT_EQ(period_heading(BookPeriod::of(2026, 1, 3)), QStringLiteral("za účetní období leden - březen 2026"));
    // The end is the last day of the last month, and 2024 is a leap year, so February ends on the
    // 29th.
    EXPECT_EQ(end_date_text(BookPeriod::of(2024, QStringLiteral("1"), QStringLiteral("2"))), QStringLiteral("29.2.2024:"));
    // A period number is year * 100 + month, which sorts by time across years and gives the
    // opening balances of month 0 a place before January.
    EXPECT_EQ(period_number(2026, 0), 202600);
    // 202512 is less than 202602, so December 2025 lies before the period although 12 is greater
    // than 2.
    EXPECT_TRUE(BookPeriod::of(2026, 2, 3).before(period_number(2025, 12)));
    const struct {
        const char *first, *last;
        bool allowed;
    } guards[] = {{"1", "12", true}, {"", "3", false}, {"13", "1", false}, {"0", "1", false}, {"05", "5", true}};
    // The check takes the typed texts: an empty month, 0 and 13 are refused, while 05 and 5 are
    // accepted as a pair.
    for (const auto& g : guards)
        EXPECT_EQ(months_allow_run(QString::fromLatin1(g.first), QString::fromLatin1(g.last)), g.allowed)
            << g.first << "-" << g.last;
}
