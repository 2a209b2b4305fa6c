/*
 * Checks statement compilation, from the account parameters of each row to the figures that are
 * printed, stored or exported. The parameter texts are parsed into lines, journal records are
 * summed into the rows whose items match their accounts, and sum rows are then derived from those.
 * Later tests feed the resulting StatementValues into rounding, hand corrections, text lines,
 * diskette records and workbook cells. CompilationFixture supplies a small balanced ledger whose
 * figures can be added up by hand, and several tests build on it. Tests of the output formats skip
 * the journal and set single values directly.
 */
#include "ledger/core/parameter_statements/parameter_check.h"
#include "shared/core/action_error.h"
#include "ledger/core/parameter_statements/parameter_items.h"
#include "ledger/core/parameter_statements/statement_correction.h"
#include "ledger/core/parameter_statements/statement_diskette.h"
#include "ledger/core/parameter_statements/statement_lines_print.h"
#include "ledger/core/parameter_statements/parameter_table.h"
#include "ledger/core/parameter_statements/parameter_text.h"
#include "ledger/core/parameter_statements/statement_formulas.h"
#include "ledger/core/parameter_statements/statement_compilation.h"
#include "ledger/core/parameter_statements/statement_lines.h"
#include "ledger/core/parameter_statements/statement_rounding.h"
#include "ledger/core/parameter_statements/statement_sums.h"
#include "ledger/core/parameter_statements/statement_workbook_fill.h"
#include "platform/file_error.h"
#include "support/checkout_paths.h"
#include "support/temp_folder.h"
#include "ledger/core/statements/business_statements.h"
#include "parameter_table_fixture.h"
#include "recap_journal_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// Row numbers run through the whole list and do not restart when the statement changes, so {V, V}
// gives rows 1 and 2. Only the first byte of the statement name is kept, which is enough for the
// letters R, V and P. A line that needs a particular row number has to be built by hand, as the
// contributory test does.
std::vector<ParameterLine> lines_of(std::initializer_list<std::pair<const char*, const char*>> rows) {
    std::vector<ParameterLine> lines;
    int n = 0;
    for (const auto& [statement, parametr] : rows)
        lines.push_back({QChar::fromLatin1(statement[0]), ++n, parse_parameter_items(QString::fromUtf8(parametr))});
    return lines;
}

} // namespace

// A fault is the 1-based position where the failing item starts, not that of the wrong character.
// In "311,5x1" the x is the sixth character, but the item begins at 5, so 5 is expected. The same
// text can pass or fail by statement, row and layout.
TEST(ParameterStatements, SyntaxTestGivesThePositionOfTheFirstFailingItem) {
    struct Case {
        const char* statement;
        int row;
        const char* text;
        StatementLayout layout;
        int fault;  // 0 passes
    };
    const auto F = StatementLayout::Full, C = StatementLayout::Contributory, S = StatementLayout::Short;
    // The correction prefix K is bounded by row as well as by statement: in the full layout it
    // passes on row 61 and fails on row 62. The contributory layout refuses it even on row 5.
    // Either case of the letter is accepted.
    const Case cases[] = {
        {"ROZVAHA", 5, "501,k071", F, 0},
        {"VÝSLEDOVKA", 5, "501,k071", F, 5},  // only asset rows know the correction column
        {"ROZVAHA", 61, "K071", F, 0},
        {"ROZVAHA", 62, "K071", F, 1},
        {"ROZVAHA", 5, "K071", C, 1},
        {"ROZVAHA", 5, "k08*", S, 0},
        {"PŘÍLOHA", 1, "346/AE", C, 0},
        {"PŘÍLOHA", 1, "346/ae", C, 0},
        {"PŘÍLOHA", 1, "346/AÚ", C, 0},  // as the service program writes the contributory table
        {"PŘÍLOHA", 1, "346/aú", C, 0},
        {"PŘÍLOHA", 1, "346/AX", C, 1},
        {"ROZVAHA", 1, "", F, 0},
        {"ROZVAHA", 1, "     ", F, 0},
        {"ROZVAHA", 1, "501,,502", F, 0},
        {"ROZVAHA", 1, "311, 312,321", F, 0},
        {"ROZVAHA", 1, "311,( 501)", F, 5},
        {"ROZVAHA", 1, "311,5x1", F, 5},
        {"ROZVAHA", 1, "*11", F, 1},
        {"ROZVAHA", 1, "395+,311/100-,(501),(501/001),5**,501/0*1", F, 0},
        {"ROZVAHA", 1, "311/1000", F, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto fault = parameter_syntax_fault(QString::fromUtf8(c.statement), c.row, QString::fromUtf8(c.text), c.layout);
        // No fault is an empty optional, and since real positions start at 1, 0 can stand for a
        // pass in the table.
        EXPECT_EQ(fault.value_or(0), c.fault);
    }
    // Only 50 characters count, whatever follows them.
    EXPECT_FALSE(parameter_syntax_fault("ROZVAHA", 1, QString("311").leftJustified(50) + "xyz", StatementLayout::Full));
    // Leading blanks count as part of the item. The "3x" sits at positions 49 and 50, still inside
    // the counted text, yet the item that fails starts at 1.
    EXPECT_EQ(parameter_syntax_fault("ROZVAHA", 1, QString(48, ' ') + "3x", StatementLayout::Full).value_or(0), 1);
}

// An account key is six digits, three synthetic and three analytic. An item without an analytic
// part takes any analytic account, so "321" matches 321005, while "311/001+" refuses 311002. An
// asterisk stands for one digit at its place. A matching bracketed item excludes the account
// wherever it stands in the list, before or after the plain item.
TEST(ParameterStatements, ItemsDecideWhichAccountsBelongToARow) {
    using Kind = ParameterItem::Kind;
    struct Case {
        const char* parametr;
        const char* key;
        bool belongs;
        // The defaults describe a plain, unconditional item, so only cases with a sign or the K
        // prefix need to spell out the last two members.
        Kind condition = Kind::Accounts;
        bool correction = false;
    };
    const Case cases[] = {
        {"311, 312,321", "312000", true},
        {"311,312,321,", "321005", true},
        {"311,312,321,", "313000", false},
        {"( 311 )", "311000", false},  // the inner blanks stay: no item
        {"( 311 ),311", "311000", true},
        {"3**", "399001", true},
        {"3**", "401000", false},
        {"*11", "911000", true},
        {"*11", "012000", false},
        {"311/0*1", "311091", true},
        {"311/0*1", "311092", false},
        {"311, (311/005)", "311001", true},
        {"311, (311/005)", "311005", false},
        {"(3**),311", "311001", false},
        {"311-,311+", "311001", true, Kind::IfSyntheticDebit},  // every "+" before any "-"
        {"311/001-,311-", "311001", true, Kind::IfSyntheticCredit},
        {"311/001+", "311002", false},
        {"K08*,081", "081000", true, Kind::Accounts, true},  // the first plain item decides
        {"081,K08*", "081000", true, Kind::Accounts, false},
        {"311/AE", "311000", false},
        {"", "311000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parametr) + " " + c.key);
        const RowMembership m = row_membership(parse_parameter_items(QString::fromUtf8(c.parametr)), c.key);
        EXPECT_EQ(m.belongs, c.belongs);
        // For an account outside the row the table leaves condition and correction at their
        // defaults, so comparing them would test nothing.
        if (!c.belongs) continue;
        EXPECT_EQ(m.condition, c.condition);
        EXPECT_EQ(m.correction, c.correction);
    }
    // A text longer than 50 characters loses the middle of the item cut there.
    const QString cut = QString(47, ' ') + ",311,";
    // The comma is character 48, so only "31" of the account falls on 49 and 50. Two digits make
    // no item, and the row takes no account.
    EXPECT_FALSE(row_membership(parse_parameter_items(cut), "311000").belongs);
}

// The searched digits are compared with the beginning of each account and not with its middle: "5"
// finds 501 but not 350. Masks match digit by digit, brackets do not hide an account, and the K
// prefix is skipped.
TEST(ParameterStatements, AccountSearchFindsMasksAndPlainAccounts) {
    EXPECT_TRUE(parameter_mentions_account("501,(502)", "5"));
    EXPECT_FALSE(parameter_mentions_account("601,350", "5"));
    EXPECT_TRUE(parameter_mentions_account("3**", "31"));
    EXPECT_TRUE(parameter_mentions_account("011,k071", "071"));
    EXPECT_FALSE(parameter_mentions_account("011,k071", "072"));
}

namespace {

// A business with a year of 2026 up to February and the year before.
struct CompilationFixture : test::LedgerJournalFixture {
    CompilationFixture() {
        // The fields are month, year, batch, synthetic and analytic account, debit and credit.
        // Month 0 is the opening state. Each month balances by itself, for example 1000 = 700 +
        // 300 in the opening and 100 = 40 + 60 in February. Keep it so when adding records, or
        // assets and liabilities will no longer agree. The March records exist to prove that later
        // months are left out.
        add({{0, 2026, 1, 11, 0, 1000.0, {}},  {0, 2026, 1, 411, 0, {}, 700.0}, {0, 2026, 1, 71, 0, {}, 300.0},
             {1, 2026, 1, 221, 0, 500.0, {}},  {1, 2026, 1, 601, 0, {}, 500.0}, {1, 2026, 1, 501, 0, 200.0, {}},
             {1, 2026, 1, 221, 0, {}, 200.0},  {2, 2026, 1, 311, 1, 100.0, {}}, {2, 2026, 1, 311, 2, {}, 40.0},
             {2, 2026, 1, 221, 0, {}, 60.0},   {3, 2026, 1, 221, 0, 999.0, {}}, {3, 2026, 1, 601, 0, {}, 999.0}});
        // Rows with an empty parameter take no accounts themselves: they are sums or, like row 83,
        // the result carried from the income statement. Rows 58 and 59 name the same account with
        // opposite signs, so the balance of 311 decides which of them receives it.
        test::write_parameter_table(db(), StatementLayout::Full,
                              {{"ROZVAHA", 1, ""},     {"ROZVAHA", 3, ""},       {"ROZVAHA", 4, ""},
                               {"ROZVAHA", 5, "011,k071"}, {"ROZVAHA", 31, ""},  {"ROZVAHA", 57, ""},
                               {"ROZVAHA", 58, "311+"}, {"ROZVAHA", 59, "311-"}, {"ROZVAHA", 60, "221"},
                               {"ROZVAHA", 66, ""},    {"ROZVAHA", 67, ""},      {"ROZVAHA", 68, ""},
                               {"ROZVAHA", 69, "411"}, {"ROZVAHA", 83, ""},      {"VÝSLEDOVKA", 1, "601"},
                               {"VÝSLEDOVKA", 2, "501"}, {"VÝSLEDOVKA", 3, ""},  {"VÝSLEDOVKA", 60, ""}});
    }

    // Creates a second firm beside the first one, with its own ledger folder, where
    // previous_ledger_folder can find it. Call it before compile(), which looks the folder up on
    // each call.
    void add_previous_year() {
        const test::FirmFixture last = test::make_ledger_firm(temp, "FIRMA25");
        store::Database prev(last.ledgerFolder());
        // An empty QVariant leaves that side of the record null, just as {} does in the journal
        // rows of the current year.
        const auto row = [&](int month, int su, QVariant debit, QVariant credit) {
            prev.insert(journal_table_name, {{"Mesic_zuctovani", month}, {"Rok_zuctovani", 2025}, {"Davka", 1},
                                             {"Su", su}, {"Au", 0}, {"Kcs_MD", debit}, {"Kcs_Dal", credit}});
        };
        row(0, 11, 800.0, {});
        row(0, 411, {}, 800.0);
        row(2, 221, 100.0, {});
        row(2, 601, {}, 100.0);
        row(5, 221, 50.0, {});  // after February of the year before
        row(5, 601, {}, 50.0);
    }

    // Goes the whole way from the stored table: reads the rows, parses them and compiles up to
    // February. A failed compilation is reported by the non-fatal EXPECT and replaced by empty
    // values, so the calling test goes on to its own checks instead of dereferencing nothing.
    StatementValues compile(StatementRounding rounding = StatementRounding::None) {
        const ParameterLoad load = load_parameter_lines(read_parameter_rows(db(), StatementLayout::Full), StatementLayout::Full);
        EXPECT_TRUE(load.fault.isEmpty());
        StatementCompilation request;
        request.layout = StatementLayout::Full;
        request.year = 2026;
        request.month = 2;
        request.rounding = rounding;
        request.previous_ledger_folder = previous_ledger_folder(firm.dataRoot(), firm.firm());
        const auto compiled = compile_parameter_statements(db(), load.lines, request);
        EXPECT_TRUE(compiled);
        return compiled ? compiled->values : StatementValues{};
    }
};

} // namespace

TEST(ParameterStatements, BusinessCompilationComputedByHand) {
    CompilationFixture f;
    f.add_previous_year();
    const StatementValues v = f.compile();
    // Fixed assets with their correction, which reads positive and reduces the net value.
    EXPECT_DOUBLE_EQ(v.balance[5][1], 1000);
    EXPECT_DOUBLE_EQ(v.balance[5][2], 300);
    // Column 3 is the year before, here the 800 opening on 011. The current net value, 1000 - 300
    // = 700, is not among these three columns and is worked out only for the text lines.
    EXPECT_DOUBLE_EQ(v.balance[5][3], 800);
    // 311 holds 100 - 40 = 60 in all: both analytic accounts join the "+" row together.
    EXPECT_DOUBLE_EQ(v.balance[58][1], 60);
    // An account whose balance has the other sign leaves the row at 0. Had 311/002 been judged
    // alone, its credit of 40 would have landed here and row 58 would show 100.
    EXPECT_DOUBLE_EQ(v.balance[59][1], 0);
    // 500 - 200 in January less 60 in February gives 240. The 999 booked in March would have made
    // it 1239.
    EXPECT_DOUBLE_EQ(v.balance[60][1], 240);  // March is after the month
    // The sum row adds its members: 60 + 0 + 240 = 300. Together with the 1000 of fixed assets
    // this makes the gross total of 1300 in row 1.
    EXPECT_DOUBLE_EQ(v.balance[57][1], 300);
    EXPECT_DOUBLE_EQ(v.balance[1][1], 1300);
    EXPECT_DOUBLE_EQ(v.balance[1][2], 300);
    // Liabilities read positive; the result of the period is carried from the income statement.
    EXPECT_DOUBLE_EQ(v.balance[69][1], 700);
    EXPECT_DOUBLE_EQ(v.income[1][1], 500);
    EXPECT_DOUBLE_EQ(v.income[2][1], 200);
    // Revenues less costs, 500 - 200. Row 83 of the balance sheet takes over this figure, and 700
    // + 300 then gives the 1000 of liabilities in row 66.
    EXPECT_DOUBLE_EQ(v.income[60][1], 300);
    EXPECT_DOUBLE_EQ(v.balance[83][1], 300);
    EXPECT_DOUBLE_EQ(v.balance[66][1], 1000);
    // The year before up to February.
    EXPECT_DOUBLE_EQ(v.income[1][2], 100);
    EXPECT_DOUBLE_EQ(v.balance[83][3], 100);
    EXPECT_DOUBLE_EQ(v.balance[69][3], 800);

    // The asset total is net, 1300 - 300 = 1000, and has to be compared with liabilities in that
    // form. The gross column alone would make the statements disagree.
    const StatementTotals t = statement_totals(v, StatementLayout::Full);
    EXPECT_DOUBLE_EQ(t.assets, 1000);
    EXPECT_DOUBLE_EQ(t.liabilities, 1000);
    EXPECT_DOUBLE_EQ(t.result, 300);
    EXPECT_FALSE(t.disagree);
}

// The firm of the year before is not created here. That must not stop the compilation: its columns
// read 0 and the current year is computed as usual.
TEST(ParameterStatements, WithoutThePreviousYearItsColumnsAreEmpty) {
    CompilationFixture f;
    const StatementValues v = f.compile();
    EXPECT_DOUBLE_EQ(v.balance[5][3], 0);
    EXPECT_DOUBLE_EQ(v.income[1][2], 0);
    EXPECT_DOUBLE_EQ(v.balance[83][1], 300);
}

TEST(ParameterStatements, StoppedCompilationGivesNothing) {
    CompilationFixture f;
    const ParameterLoad load = load_parameter_lines(read_parameter_rows(f.db(), StatementLayout::Full), StatementLayout::Full);
    StatementCompilation request;
    request.year = 2026;
    request.month = 2;
    QStringList told;
    // The second callback receives the progress and returns whether to go on. It answers false
    // once two steps are done, and the compilation then returns no value instead of partly filled
    // statements. Messages sent before the stop remain, which shows how far it got.
    const auto values = compile_parameter_statements(
        f.db(), load.lines, request, [&](const QString& text) { told << text; },
        [](qint64 done, qint64) { return done < 2; });
    EXPECT_FALSE(values);
    EXPECT_EQ(told, (QStringList{"Načítám zůstatky účtů běžného roku.", "Načítám data běžného roku."}));
}

// In this layout the income columns are two kinds of activity, not two years. A record goes to
// column 1 when its centre St is among main_activity_centres and to column 2 otherwise, so the
// costs of 501 split into 100 for centre 1 and 40 for centre 7.
TEST(ParameterStatements, ContributoryIncomeSplitsByMainActivityCentres) {
    test::LedgerJournalFixture f;
    f.add({{1, 2026, 1, 501, 0, 100.0, {}, {{"St", 1}}},
           {1, 2026, 1, 501, 0, 40.0, {}, {{"St", 7}}},
           {1, 2026, 1, 672, 0, {}, 300.0, {{"St", 1}}},
           {0, 2026, 1, 21, 0, 900.0, {}},
           {1, 2026, 1, 21, 0, 100.0, {}}});
    StatementCompilation request;
    request.layout = StatementLayout::Contributory;
    request.year = 2026;
    request.month = 1;
    request.main_activity_centres = {1, 3};
    const auto lines = lines_of({{"V", "501"}, {"V", ""}});  // rows 1 and 2
    // Rows that do not follow on from 1 and 2 are appended with explicit numbers, since lines_of
    // can only count upwards.
    std::vector<ParameterLine> all = lines;
    all.push_back({u'V', 32, parse_parameter_items("672")});
    all.push_back({u'R', 16, parse_parameter_items("021+")});
    all.push_back({u'R', 91, parse_parameter_items("021")});  // a crossed row: no state at 1 January
    all.push_back({u'P', 5, parse_parameter_items("021")});
    all.push_back({u'P', 25, parse_parameter_items("021")});
    const StatementValues v = compile_parameter_statements(f.db(), all, request)->values;
    EXPECT_DOUBLE_EQ(v.income[1][1], 100);
    EXPECT_DOUBLE_EQ(v.income[1][2], 40);
    EXPECT_DOUBLE_EQ(v.income[32][1], 300);  // revenues read positive
    EXPECT_DOUBLE_EQ(v.income[31][1], 100);
    // Sum of the costs for the main activity only. Row 59 sets it against the revenues: 300 - 100
    // = 200.
    EXPECT_DOUBLE_EQ(v.income[59][1], 200);
    // The two columns are added because the result is split by activity: 200 from the main one and
    // -40 from the other make 160, the figure carried to row 152 of the balance sheet.
    EXPECT_DOUBLE_EQ(v.income[62][1] + v.income[62][2], 300 - 140);
    EXPECT_DOUBLE_EQ(v.balance[152][2], 160);  // the result of both activities
    // Column 1 holds the state at 1 January, taken from month 0 alone, and column 2 the state at
    // the end of the month, 900 + 100.
    EXPECT_DOUBLE_EQ(v.balance[16][1], 900);
    EXPECT_DOUBLE_EQ(v.balance[16][2], 1000);
    EXPECT_DOUBLE_EQ(v.balance[91][1], 0);
    EXPECT_DOUBLE_EQ(v.balance[91][2], 1900);
    // The annex reads with the sign changed; its rows below 20 show no state at 1 January.
    EXPECT_DOUBLE_EQ(v.annex[5][1], 0);
    EXPECT_DOUBLE_EQ(v.annex[5][2], -1000);
    EXPECT_DOUBLE_EQ(v.annex[25][1], -900);
}

TEST(ParameterStatements, RoundingFitsTheMembersToTheirRoundedSums) {
    // "na tisíce": two rows of 1 400 and their total of 2 800 become 1, 1 and 3; the first row is raised.
    StatementValues v;
    v.income[1][1] = 1400;
    v.income[2][1] = -1400;  // a cost row subtracted in the formula 3 = 1 - 2
    // Sums must be current before rounding, because rounding fits the members to the total it
    // finds. Here row 3 becomes 1400 - (-1400) = 2800.
    recompute_sum_rows(v, StatementLayout::Short);
    ASSERT_DOUBLE_EQ(v.income[3][1], 2800);
    // Rounded one by one the rows give 1, -1 and 3, but 1 - (-1) is only 2. The total keeps its
    // own rounded value and the missing 1 goes to row 1, so that 2 - (-1) = 3 holds in print.
    round_statement_values(v, StatementLayout::Short, StatementRounding::Thousands);
    EXPECT_DOUBLE_EQ(v.income[3][1], 3);
    EXPECT_DOUBLE_EQ(v.income[1][1], 2);
    EXPECT_DOUBLE_EQ(v.income[2][1], -1);

    struct Case {
        StatementRounding rounding;
        double in, out;
    };
    // Ties go to the even digit, not upwards: 1005 is 1.005 thousand and gives 1.00, while 1015
    // gives 1.02. The rule is the same for negative amounts, so -2.5 becomes -2. Without rounding
    // the value passes through unchanged, even with three decimals.
    const Case cases[] = {
        {StatementRounding::ThousandsTwoDecimals, 1234567.89, 1234.57}, {StatementRounding::ThousandsTwoDecimals, 1005, 1.00},
        {StatementRounding::ThousandsTwoDecimals, 1015, 1.02},          {StatementRounding::Crowns, 0.5, 0},
        {StatementRounding::Crowns, 1.5, 2},                            {StatementRounding::Crowns, -2.5, -2},
        {StatementRounding::ThousandsOneDecimal, 1250, 1.2},            {StatementRounding::None, 0.125, 0.125},
    };
    for (const Case& c : cases) {
        StatementValues one;
        one.annex[30][2] = c.in;  // the annex has no sum rows to fit
        round_statement_values(one, StatementLayout::Contributory, c.rounding);
        EXPECT_DOUBLE_EQ(one.annex[30][2], c.out) << c.in;
    }
}

TEST(ParameterStatements, RoundedBusinessStatementsAgreeAndEverySumIsItsMembers) {
    CompilationFixture f;
    // The added 1400 makes plain rounding disagree. Assets are 1000 + 1700 - 300 = 2400 and
    // liabilities 2100 + 300 = 2400, but in thousands the gross 2.7 rounds to 3 and the correction
    // 0.3 to 0, leaving 3 against 2. The rounding has to settle that difference among the rows.
    f.add({{1, 2026, 1, 221, 0, 1400.0, {}}, {1, 2026, 1, 411, 0, {}, 1400.0}});
    StatementValues v = f.compile(StatementRounding::Thousands);
    const StatementTotals t = statement_totals(v, StatementLayout::Full);
    EXPECT_DOUBLE_EQ(t.assets, t.liabilities);
    for (const SumFormula* f2 : {find_formula(balance_formulas(StatementLayout::Full), 57),
                                 find_formula(balance_formulas(StatementLayout::Full), 66),
                                 find_formula(balance_formulas(StatementLayout::Full), 67)})
        for (int column = 1; column <= 3; ++column) {
            double members = 0;
            // A formula stores a subtracted row as a negative number, so the sign gives the
            // direction and the absolute value the row to read.
            for (const int term : f2->terms) members += (term < 0 ? -1 : 1) * v.value(u'R', std::abs(term), column);
            EXPECT_DOUBLE_EQ(members, v.value(u'R', f2->row, column)) << f2->row << "/" << column;
        }
    // The carried result is never the row that takes the difference.
    EXPECT_DOUBLE_EQ(v.balance[83][1], 0);  // 300 crowns in thousands
}

TEST(ParameterStatements, TextLinesOfTheFullBusinessForm) {
    CompilationFixture f;
    const StatementValues v = f.compile();
    const QList<ParameterRow> rows = read_parameter_rows(f.db(), StatementLayout::Full);
    const std::vector<StatementTextLine> lines =
        statement_text_lines(rows, v, {StatementLayout::Full, 2026, 2, StatementRounding::None, "12345678"});
    // Returns the first line with the given beginning, in printing order. Both statements have a
    // row 1, so "1." without a page finds the balance sheet, and the income statement needs the
    // page "V 1".
    const auto find = [&](const QString& start, const QString& page = {}) -> const StatementTextLine* {
        for (const StatementTextLine& l : lines)
            if (l.text.startsWith(start) && (page.isEmpty() || l.page == page)) return &l;
        return nullptr;
    };
    // Fatal on purpose: the checks that follow index fixed heading lines up to 7, which must
    // exist.
    ASSERT_GT(lines.size(), 20u);
    // The heading shows the last day of the month, computed from the year and month of the
    // request.
    EXPECT_EQ(lines[1].text, QString(47, ' ') + "ROZVAHA V PLNÉM ROZSAHU k 28.2.2026");
    EXPECT_EQ(lines[2].text, QString(56, ' ') + "(nezaokrouhleno)");
    EXPECT_EQ(lines[7].text, QString(43, ' ') + "| 01 | 801095 | 2026 |   02  | 12345678 |");
    const StatementTextLine* fixed = find("5.          | řádek 5");
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->page, "R 1");
    // The flag marks a line whose figures come from accounts. correction_of relies on it and
    // offers no correction where it is false, as on sum rows.
    EXPECT_TRUE(fixed->values);
    // The third amount is the net value, 1000 - 300 = 700, calculated while the line is built. The
    // last column, for the year before, holds 0 and is printed as 13 blanks.
    EXPECT_EQ(fixed->text, "5.          | " + QString("řádek 5").leftJustified(50) + "|005 |     1 000,00 |       300,00 |"
                                                                                     "       700,00 |" + QString(13, ' '));
    const StatementTextLine* total = find("1.          |");
    ASSERT_TRUE(total);
    EXPECT_FALSE(total->values);  // a sum row
    const StatementTextLine* liabilities = find("69.         |");
    ASSERT_TRUE(liabilities);
    EXPECT_EQ(liabilities->page, "R 3");
    // Liability lines have two amount columns instead of four, because correction and net value
    // have no meaning there.
    EXPECT_TRUE(liabilities->text.endsWith("|069 |       700,00 |" + QString(13, ' ') + " |"));
    const StatementTextLine* income = find("1.          | řádek 1 ", "V 1");
    ASSERT_TRUE(income);
    EXPECT_TRUE(income->values);
    EXPECT_TRUE(income->text.endsWith("| 01 |       500,00 |" + QString(13, ' ') + " |"));
    // The asset heading is wider than a line and loses its last "|".
    const StatementTextLine* heading = find("  označení  |                    A K T I V A");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text.size(), 129);
    EXPECT_TRUE(heading->text.endsWith("Netto    "));
}

// One faulty row refuses the whole table: no lines are returned, not even the two good rows read
// before it. The report names only the first fault, so the 3.5 in row 3 is not mentioned.
TEST(ParameterStatements, LoadStopsAtTheFirstFaultyRow) {
    test::LedgerJournalFixture f;
    test::write_parameter_table(f.db(), StatementLayout::Contributory,
                          {{"ROZVAHA", 1, ""}, {"PŘÍLOHA", 1, "346/AÚ"}, {"PŘÍLOHA", 2, "34x"}, {"PŘÍLOHA", 3, "3.5"}});
    const QList<ParameterRow> rows = read_parameter_rows(f.db(), StatementLayout::Contributory);
    const ParameterLoad load = load_parameter_lines(rows, StatementLayout::Contributory);
    EXPECT_TRUE(load.lines.empty());
    EXPECT_EQ(load.fault, "Výkaz: PŘÍLOHA, Řádek: 2, Parametr: 34x");
    EXPECT_EQ(parameter_load_refusal(StatementLayout::Contributory, load.fault),
              "Soubor \"ROVY_PRI.Db\" vykazuje logickou chybu.\nVýkaz: PŘÍLOHA, Řádek: 2, Parametr: 34x\n\n"
              "Nelze pokračovat - proveďte kontrolu a opravu.");

    // A stored parameter changes that row only, and a faulty one is refused.
    store_parameter(f.db(), StatementLayout::Contributory, rows[2], "341");
    EXPECT_THROW(store_parameter(f.db(), StatementLayout::Contributory, rows[3], "3.5"), std::exception);
    const QList<ParameterRow> after = read_parameter_rows(f.db(), StatementLayout::Contributory);
    EXPECT_EQ(after[2].parametr, "341");
    // The refused text equals the one the fixture had written straight into the table, so this
    // shows that the row still stands as it was.
    EXPECT_EQ(after[3].parametr, "3.5");
    EXPECT_EQ(after[1].parametr, "346/AÚ");
}

namespace {

// The first member is a running number starting at 1, independent of the statement and its row
// number. The two members left empty play no part in these checks.
QList<ParameterRow> check_rows(std::initializer_list<std::tuple<const char*, int, const char*>> rows) {
    QList<ParameterRow> out;
    qint64 n = 0;
    for (const auto& [statement, row, parametr] : rows)
        out.append({++n, QString::fromUtf8(statement), row, {}, {}, QString::fromUtf8(parametr)});
    return out;
}

} // namespace

TEST(ParameterStatements, FullCheckFindsEachKindOfFault) {
    // The chart of accounts is given as pairs of synthetic and analytic account, so {501, 1} is
    // the account 501/001.
    const QList<std::pair<int, int>> chart{{501, 0}, {501, 1}, {601, 0}};
    const QString clean = QString(28, ' ') + "BEZ  CHYBY";
    // Every account once, nothing else: no finding anywhere.
    const ParameterCheck tidy = check_parameter_table(
        check_rows({{"VÝSLEDOVKA", 1, "501/000,501/001"}, {"VÝSLEDOVKA", 2, "601"}}), StatementLayout::Full, chart);
    // A list without findings is not empty: it holds two blank lines and the message. The print
    // leaves such lists out altogether, so a tidy table prints its heading only.
    for (const QStringList& list : tidy.findings) EXPECT_EQ(list, (QStringList{"", "", clean}));
    EXPECT_EQ(parameter_check_print_lines(tidy), (QStringList{"DIFERENCE ZADANÝCH PARAMETRŮ", "  (rozvaha a výkaz zisku)", ""}));

    const ParameterCheck c = check_parameter_table(
        check_rows({{"ROZVAHA", 1, "5**,(501)"},
                    {"ROZVAHA", 2, "501/001,K395+"},
                    {"ROZVAHA", 3, "395-,5x1"},
                    {"ROZVAHA", 4, "311+,311-"},
                    {"PŘÍLOHA", 1, "346/AE"}}),
        StatementLayout::Full, chart);
    // "395-," takes five characters, so the faulty item starts at 6, the same counting as in the
    // syntax test.
    EXPECT_EQ(c.findings[0], QStringList{"R:   řádek 003:   chyba na posici 6"});
    // 5** and 501/001 name the same account; the bracketed item is no repetition.
    EXPECT_EQ(c.findings[1].mid(0, 3),
              (QStringList{"5**        R  ř. 001", "501/001    R  ř. 002", QString(28, '-')}));
    EXPECT_EQ(c.findings[2], QStringList{"R:   ř. 001: počet účtů bez závorky 0"});  // 5** is not 501 exactly
    // A signed item needs a partner with the opposite sign and the same prefix. K395+ and 395-
    // differ in the K, so they do not pair up and both rows are reported.
    EXPECT_TRUE(c.findings[3].contains("R:   ř. 002:   účet K395+:    počet účtů K395-:   0"));
    EXPECT_TRUE(c.findings[3].contains("R:   ř. 003:   účet 395-:    počet účtů 395+:   0"));
    EXPECT_FALSE(c.findings[3].join('\n').contains("311"));  // 311+ and 311- mirror each other
    // The two readings come from 5** in row 1 and 501/001 in row 2. The bracketed (501) adds none,
    // while 601, which no row names, is reported with 0.
    EXPECT_TRUE(c.findings[4].contains("účet 501/001  načtený  2 krát"));
    EXPECT_TRUE(c.findings[4].contains("účet 601/000  načtený  0 krát"));
    EXPECT_TRUE(c.findings[5].contains("P  řádek  001  účet  346/AE  není v osnově."));
    EXPECT_TRUE(c.findings[5].contains("R  řádek  004  účet  311+  není v osnově."));
    // Indexes are read with value(), which gives an empty string past the end, so a print that is
    // too short fails the comparison instead of stopping the run.
    const QStringList printed = parameter_check_print_lines(c);
    EXPECT_EQ(printed.value(3), "KONTROLA LOGICKÝCH VAZEB");
    EXPECT_EQ(printed.value(4), "  R:   řádek 003:   chyba na posici 6");
    EXPECT_EQ(printed.value(5), "  " + QString(47, '-'));
}

TEST(ParameterStatements, CorrectionByHandTakesTheColumnsOfItsLineAndRecomputesTheSums) {
    struct Case {
        StatementLayout layout;
        const char* page;
        int row;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {StatementLayout::Full, "R 2", 60, {1, 2, 3}},  // the bound stays where it stood, not at 65
        {StatementLayout::Full, "R 2", 61, {1, 3}},
        {StatementLayout::Short, "R 2", 53, {1, 2, 3}},
        {StatementLayout::Short, "R 2", 54, {1, 3}},
        {StatementLayout::Full, "V 1", 5, {1, 2}},
        {StatementLayout::Contributory, "R 1", 5, {1, 2}},
        {StatementLayout::Contributory, "P 1", 5, {1, 2}},
    };
    // Layout, page and row together select the columns. Asset rows offer all three, while later
    // rows skip column 2, the correction, which liabilities do not have. In the short layout the
    // change comes between rows 53 and 54, in the full one between 60 and 61.
    for (const Case& c : cases) {
        const auto correction = correction_of({c.page, c.row, true, {}}, c.layout);
        ASSERT_TRUE(correction);
        std::vector<int> columns;
        for (const CorrectionField& f : correction->fields) columns.push_back(f.column);
        EXPECT_EQ(columns, c.columns) << c.page << " " << c.row;
    }
    EXPECT_FALSE(correction_of({"R 1", 1, false, {}}, StatementLayout::Full));

    CompilationFixture f;
    StatementValues v = f.compile();
    const auto income = correction_of({"V 1", 1, true, {}}, StatementLayout::Full);
    // The new amounts are matched with the fields in order, so 800 goes to column 1 and 0 to
    // column 2. Sums follow at once: 800 - 200 = 600 is the new result, and 700 + 600 = 1300 the
    // new liabilities.
    apply_correction(v, StatementLayout::Full, *income, {800, 0});
    EXPECT_DOUBLE_EQ(v.income[60][1], 600);
    EXPECT_DOUBLE_EQ(v.balance[83][1], 600);  // the carried result follows
    EXPECT_DOUBLE_EQ(v.balance[66][1], 1300);
}

TEST(ParameterStatements, PrintAddsTheFormsOwnLinesAndSignatureBlocks) {
    test::LedgerJournalFixture f;
    test::write_parameter_table(f.db(), StatementLayout::Contributory,
                                {{"ROZVAHA", 40, ""}, {"ROZVAHA", 41, ""}, {"ROZVAHA", 202, ""}, {"VÝSLEDOVKA", 1, ""},
                                 {"PŘÍLOHA", 54, ""}});
    const QList<ParameterRow> rows = read_parameter_rows(f.db(), StatementLayout::Contributory);
    // Empty values are enough, since only the wording and the order of the lines are examined.
    const auto lines = statement_text_lines(rows, StatementValues{},
                                            {StatementLayout::Contributory, 2026, 12, StatementRounding::None, "1"});
    const auto printed = printed_statement_lines(lines, StatementLayout::Contributory);
    QStringList texts;
    for (const StatementTextLine& l : printed) texts << l.text;
    // indexOf with a regular expression wants the whole line to match, hence the trailing ".*".
    // The search returns -1 when nothing fits, and the fatal check below keeps that from being
    // used as an index.
    const int row41 = int(texts.indexOf(QRegularExpression("^41\\. +\\|.*\\| 41 \\|.*")));
    ASSERT_GE(row41, 0) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[row41 + 1].startsWith("         6. | Majetek převzatý k privatizaci"));
    EXPECT_TRUE(texts[row41 + 5].startsWith("-----"));  // the row's rule follows the form's lines
    // The form's own lines are attached to a table row and appear only when that row is there.
    EXPECT_FALSE(texts.join('\n').contains("fondy Evropské unie"));  // row 140 is not in the table
    EXPECT_TRUE(texts.join('\n').contains("prostř. na další vzděl.ped.prac.-kapitál. (z ř.04)| 96 |"));
    EXPECT_TRUE(texts.join('\n').contains("Okamžik sestavení:"));
    EXPECT_FALSE(texts.join('\n').contains("Předmět podnikání:"));
}

TEST(ParameterStatements, DisketteFilesOfTheContributoryStatements) {
    StatementValues v;
    v.balance[1][2] = 5000;     // a sum row: not in the MÚZO file
    v.balance[2][1] = 0.125;    // 12.5 hundredths go to the even 12
    v.balance[2][2] = 0.001;    // too small to be written
    v.balance[127][1] = -0.002; // liabilities in columns 3 and 4; the sign stays though the hundredths are 0
    v.income[5][2] = 0.375;
    v.annex[3][1] = 1234.5;
    const DisketteRequest r{"1234", 2024, 2};
    const QStringList muzo = muzo_lines(v, r);
    // The four records are rows 2 and 127 of the balance sheet, row 5 of the income statement and
    // row 3 of the annex. The indexes below depend on this order.
    ASSERT_EQ(muzo.size(), 4);
    for (const QString& line : muzo) EXPECT_EQ(line.size(), 75);
    // Amounts are written in hundredths with a leading sign and 13 digits. Row and column follow
    // each other as four and two digits, here 0002 and 01. The number of the firm is padded with
    // zeros to eight places, and 2902 is the last day of February in a leap year.
    EXPECT_EQ(muzo[0], "00001234" "      N " "2902" "99840040" "0002" "01" + QString(10, ' ') + "+0000000000012" +
                           QString(17, ' '));
    // Row 127 was set in column 1 but is written as column 03, because the file numbers the
    // liability columns after those of the assets.
    EXPECT_EQ(muzo[1].mid(28, 6), "012703");
    EXPECT_EQ(muzo[1].mid(44, 14), "-0000000000000");
    EXPECT_EQ(muzo[2].mid(20, 14), "99860060000502");
    // 0.375 is 37.5 hundredths and goes to the even 38, just as 12.5 went down to 12.
    EXPECT_EQ(muzo[2].mid(44, 14), "+0000000000038");
    EXPECT_EQ(muzo[3].mid(20, 14), "99870070000301");
    EXPECT_EQ(muzo[3].mid(45, 13), "0000000123450");

    const QStringList aris = aris_lines(v, r);
    ASSERT_EQ(aris.size(), 9);  // header, three sections, five values (the sum row too)
    for (const QString& line : aris) EXPECT_EQ(line.size(), 28);
    EXPECT_EQ(aris[0], "45/0000123470020240200      ");
    EXPECT_EQ(aris[1], "46/065000001300000          ");
    // Here the sign stands at the end, a blank for positive amounts and "-" for negative ones. The
    // 5000 of row 1, column 2 is again written in hundredths, as 500000.
    EXPECT_EQ(aris[2], "47/000000010002000000500000 ");
    EXPECT_EQ(aris[4], "47/000001270003000000000000-");

    test::TempFolder a;
    const QString message = write_statement_diskette(DisketteSystem::Muzo, a.path(), v, r);
    EXPECT_EQ(message, "Soubor je nahraný na disketě.\n\nPočet vět v souboru: 4\n\nÚdaje rezortního výkazu nákladů a "
                       "výnosů přihrajete k stávajícím datům\nvolbou v modulu OBSLUŽNÉ.");
    QFile file(a.file("00001234.10"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Each record is 75 characters and a two-character line end, hence 77 bytes. The file is read
    // without text translation so that the line ends stay visible.
    EXPECT_EQ(bytes.size(), 4 * 77);
    EXPECT_TRUE(bytes.startsWith("00001234      N 2902"));
    EXPECT_EQ(bytes.mid(75, 2), "\r\n");
    QFile param(a.file("jasuparm.fil"));
    ASSERT_TRUE(param.open(QIODevice::ReadOnly));
    // The second file carries the name of the data file, so the two have to be changed together.
    EXPECT_EQ(param.readAll(), "00001234.10\r\n");
    EXPECT_EQ(write_statement_diskette(DisketteSystem::Aris, a.path(), v, r),
              "Soubor je nahraný na disketě.\n\nPočet vět v souboru: 9");
    EXPECT_EQ(QDir(a.path()).entryList(QDir::Files).size(), 3);  // nothing left under a temporary name

    // An IČO that is no number names no file, in neither system.
    DisketteRequest crafted = r;
    crafted.ico = QStringLiteral("../../..");
    test::TempFolder b;
    const QString inner = b.mkdir("x/y");
    for (const DisketteSystem system : {DisketteSystem::Muzo, DisketteSystem::Aris})
        EXPECT_THROW(write_statement_diskette(system, inner, v, crafted), ActionError);
    // Hidden files are listed too, so a leftover under a temporary name would also show. Both
    // folders stay empty because the number is refused before anything is written.
    EXPECT_EQ(QDir(b.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_EQ(QDir(inner).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

namespace {

// The cell of `cells` at a place, if it is there.
std::optional<XlsxCell> cell_at(const QList<XlsxCell>& cells, int sheet, int row, const char* column) {
    for (const XlsxCell& c : cells)
        if (c.sheet == sheet && c.row == row && c.column == QLatin1String(column)) return c;
    return std::nullopt;
}

} // namespace

TEST(ParameterStatements, WorkbookCellsOfTheBusinessForms) {
    StatementValues values;
    values.balance[5][2] = -150;  // a correction on the full form's first sheet
    values.balance[57][1] = 800;  // liabilities of the short form, third sheet
    values.income[3][1] = 5;      // no row of the short form
    values.income[24][1] = 7;
    const StatementWorkbookHeading heading{2024, 2, StatementRounding::Thousands, " 1234 ", "Statek s.r.o.", "Polní 1",
                                           "Lhota"};
    const auto full_balance = statement_workbook_cells(StatementLayout::Full, WorkbookStatement::Balance, values, heading);
    const auto short_balance = statement_workbook_cells(StatementLayout::Short, WorkbookStatement::Balance, values, heading);
    const auto short_income = statement_workbook_cells(StatementLayout::Short, WorkbookStatement::Income, values, heading);
    const auto full_income = statement_workbook_cells(StatementLayout::Full, WorkbookStatement::Income, values, heading);
    // A missing cell reads as -1e9, so it cannot be mistaken for a written zero. A cell of the
    // other type makes std::get throw, which fails the test as well.
    const auto number = [](const std::optional<XlsxCell>& c) { return c ? std::get<double>(c->value) : -1e9; };
    const auto text = [](const std::optional<XlsxCell>& c) { return c ? std::get<QString>(c->value) : QString("-"); };

    EXPECT_EQ(number(cell_at(full_balance, 1, 20, "U")), 150);  // printed with its sign reversed
    EXPECT_EQ(number(cell_at(full_balance, 1, 20, "P")), 0);    // zeros are written too
    EXPECT_EQ(number(cell_at(short_balance, 3, 5, "T")), 800);
    EXPECT_FALSE(cell_at(short_balance, 3, 5, "U"));            // liabilities have two columns
    EXPECT_EQ(number(cell_at(short_income, 2, 4, "T")), 7);
    // Row 3 has no place in this form, so its 5 must not turn up in any cell at all, not merely be
    // absent from one address.
    for (const XlsxCell& c : short_income)
        if (const double* v = std::get_if<double>(&c.value)) {
            EXPECT_NE(*v, 5);
        }
    // The same row 24 lands on sheet 2, row 4 of the short form and on sheet 1, row 39 of the full
    // one. The place therefore depends on the layout and cannot be calculated from the row number
    // alone.
    EXPECT_EQ(number(cell_at(full_income, 1, 39, "T")), 7);

    EXPECT_EQ(text(cell_at(short_balance, 1, 4, "O")), "29.02.2024");
    EXPECT_EQ(text(cell_at(short_balance, 1, 5, "N")), "(v celých tisících Kč)");
    EXPECT_EQ(text(cell_at(short_balance, 1, 7, "M")), "2024");
    EXPECT_EQ(text(cell_at(short_balance, 1, 7, "O")), "2");
    EXPECT_EQ(text(cell_at(short_balance, 1, 7, "Q")), "1234");
    EXPECT_EQ(text(cell_at(short_balance, 1, 8, "AA")), "Lhota");
    // Heading cells differ between the statements too: M7 is the year on the balance sheet but the
    // firm's number here, already trimmed of its blanks.
    EXPECT_EQ(text(cell_at(full_income, 1, 7, "M")), "1234");
    EXPECT_FALSE(cell_at(full_income, 1, 7, "O"));
    EXPECT_EQ(text(cell_at(full_income, 1, 6, "Z")), "Statek s.r.o.");
    // No workbook form exists for the contributory layout, which yields an empty list and not an
    // error.
    EXPECT_TRUE(statement_workbook_cells(StatementLayout::Contributory, WorkbookStatement::Balance, values, heading).isEmpty());
}

TEST(ParameterStatements, WorkbookFilledFromTheShippedTemplate) {
    test::TempFolder tmp;
    StatementValues values;
    values.income[1][1] = 1234567.891;
    values.income[59][2] = -42.5;
    const StatementWorkbookHeading heading{2026, 12, StatementRounding::None, "4711", "Statek", "Polní 1", "Lhota"};
    const QString made = build_statement_workbook(test::shipped_data("sablony"), tmp.path(), StatementLayout::Full,
                                                  WorkbookStatement::Income, values, heading);
    EXPECT_EQ(made, tmp.file("vy_pl_26.xlsx"));
    // The finished file is read back by another library, so the test does not depend on the
    // program's own idea of the format. The number format is printed after "|" only when it is not
    // General, which shows that T16 and AA75 still have one after being filled.
    const QString script =
        "import openpyxl,sys\n"
        "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "for ref in ('O4','N5','M7','Z6','T16','AA75','B16'):\n"
        "    c=ws[ref]\n"
        "    print(ref+'='+str(c.value)+('|'+c.number_format if c.number_format!='General' else ''))\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, made});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
              QStringList({"O4=31.12.2026", "N5=(nezaokrouhleno)", "M7=4711", "Z6=Statek",
                           "T16=1234567.891|#,##0.00", "AA75=-42.5|#,##0.00", "B16=ř. 1"}));
    EXPECT_THROW(build_statement_workbook(tmp.path(), tmp.path(), StatementLayout::Short, WorkbookStatement::Income,
                                          values, heading),
                 FileError);  // no template in that folder
}
