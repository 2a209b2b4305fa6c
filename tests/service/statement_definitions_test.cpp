/*
 * Checks the two built-in tables of statement lines, one for businesses and one for contributory
 * organisations, which assign a mark, a text and a list of accounts to every line of a statement.
 * The shape tests check counts, numbering and column widths, and the others compare chosen lines
 * word for word. The helpers work on the vector a table function returns: line_of finds a row by
 * statement and line number, expect_statements walks through the rows in load order, and
 * expect_telling compares selected rows. The final tests cover the functions that build a line,
 * the table layout and a rule that ties texts to accounts.
 */
#include "service/core/statements/statement_definitions.h"

#include <gtest/gtest.h>

#include <span>

using namespace morvel::service;

namespace {

// Returns a reference into rows, not a copy, so the vector must outlive its use. Tests that keep
// the result therefore hold the table in a variable.
const StatementLine& line_of(const std::vector<StatementLine>& rows, const QString& statement, int line) {
    const auto it = std::ranges::find_if(
        rows, [&](const StatementLine& r) { return r.jaky_vykaz == statement && r.Radek == line; });
    EXPECT_NE(it, rows.end()) << statement.toStdString() << " " << line;
    return *it;
}

// Line numbers of each statement run 1..n without gaps, statements in load order.
void expect_statements(const std::vector<StatementLine>& rows,
                       const std::vector<std::pair<QString, int>>& parts) {
    std::size_t i = 0;
    for (const auto& [name, count] : parts)
        for (int line = 1; line <= count; ++line, ++i) {
            // ASSERT, because the next lines would read past the end of a table that is too short.
            // It leaves this helper only; the calling test goes on.
            ASSERT_LT(i, rows.size());
            EXPECT_EQ(rows[i].jaky_vykaz, name);
            EXPECT_EQ(rows[i].Radek, line);
        }
    // Catches surplus rows after the last expected line.
    EXPECT_EQ(i, rows.size());
}

// The expected content of a chosen line, written without the padding of the stored columns.
struct Telling {
    const char* statement;
    int line;
    const char* mark;
    const char* text;
    const char* accounts;
};

void expect_telling(const std::vector<StatementLine>& rows, std::span<const Telling> cases) {
    for (const Telling& c : cases) {
        const StatementLine& l = line_of(rows, QString::fromUtf8(c.statement), c.line);
        // The mark is padded to its stored width of 12. Blanks before it are therefore
        // significant, while those after it may be left out of the case; an empty mark stands for
        // twelve blanks.
        EXPECT_EQ(l.Oznaceni, QString::fromUtf8(c.mark).leftJustified(12, u' ')) << c.line;
        // The text is compared without its outer blanks; the blanks inside, which push the formula
        // to the right, must match exactly.
        EXPECT_EQ(l.Text.trimmed(), QString::fromUtf8(c.text)) << c.line;
        EXPECT_EQ(l.Parametr, QString::fromUtf8(c.accounts)) << c.line;
    }
}

} // namespace

// 119 lines of the balance sheet and 61 of the profit and loss statement make 180. Marks and texts
// are filled to their full width, whereas the account list just has to fit into 50 characters.
TEST(StatementDefinitions, BusinessTableShape) {
    const auto rows = business_statement_lines();
    EXPECT_EQ(rows.size(), 180u);
    expect_statements(rows, {{"ROZVAHA", 119}, {"VÝSLEDOVKA", 61}});
    for (const StatementLine& r : rows) {
        EXPECT_EQ(r.Oznaceni.size(), 12);
        EXPECT_EQ(r.Text.size(), 50);
        EXPECT_LE(r.Parametr.size(), 50);
        EXPECT_FALSE(r.Text.trimmed().isEmpty()) << r.Radek;
    }
}

TEST(StatementDefinitions, BusinessTellingLines) {
    const Telling cases[] = {
        {"ROZVAHA", 1, "", "AKTIVA CELKEM                      (ř.02+03+31+62)", ""},
        {"ROZVAHA", 5, "B.  I.   1. ", "Zřizovací výdaje", "011,k071"},
        {"ROZVAHA", 9, "         5. ", "Goodwill", ""},
        {"ROZVAHA", 53, "         6. ", "Stát - daňové pohledávky", "341+,342+,343+,345+,346+,347+"},
        {"ROZVAHA", 66, "", "PASIVA CELKEM                        (ř.67+84+117)", ""},
        {"ROZVAHA", 81, "A.  IV.  1. ", "Nerozdělený zisk minulých let", "428,431-"},
        {"ROZVAHA", 115, "         2. ", "Krátkodobé bankovní úvěry", "221-,231,232"},
        {"VÝSLEDOVKA", 3, "      +     ", "Obchodní marže                           (ř.01-02)", ""},
        {"VÝSLEDOVKA", 6, "     II. 2. ", "Změna stavu zásob vlastní činnosti", "61*"},
        {"VÝSLEDOVKA", 25, " G.         ", "Změna stavu rezerv a opravných položek",
         "552,554,555,557,558,559,652,654,655,657,658,659"},
        {"VÝSLEDOVKA", 52, "     **     ", "Výsledek hospodaření za běžnou činnost (ř.30+48-49", ""},
        {"VÝSLEDOVKA", 60, "    ***     ", "Hosp.výsledek za účetní období (+/-)   (ř.52+58-59", ""},
        {"VÝSLEDOVKA", 61, "", "Hosp.výsledek před zdaněním         (ř.30+48+53-54", ""},
    };
    expect_telling(business_statement_lines(), cases);
}

TEST(StatementDefinitions, BusinessMarksAndAccounts) {
    const auto rows = business_statement_lines();
    const std::pair<int, const char*> balanceMarks[] = {{2, "A."},
                                                        {4, "B.  I."},
                                                        {12, "         8."},
                                                        {13, "B.  II."},
                                                        {22, "         9."},
                                                        {47, "C.  III."},
                                                        {56, "         9."},
                                                        {62, "D.  I."},
                                                        {65, "D.       3."},
                                                        {79, "         3."},
                                                        {83, "A.  V."},
                                                        {100, "        10."},
                                                        {112, "        11."},
                                                        {117, "C.  I."},
                                                        {119, "         2."}};
    // Both sides are trimmed here, so these cases check the wording of the marks and not their
    // indentation.
    for (const auto& [line, mark] : balanceMarks)
        EXPECT_EQ(line_of(rows, "ROZVAHA", line).Oznaceni.trimmed(), QString::fromUtf8(mark).trimmed())
            << line;
    const std::pair<int, const char*> lossMarks[] = {{1, "      I."},  {23, " F.1."},     {34, "    VII. 1."},
                                                     {46, "   XVII."}, {53, "   XVIII."}, {59, " W."}};
    // Here the leading blanks count, since only the right side is padded.
    for (const auto& [line, mark] : lossMarks)
        EXPECT_EQ(line_of(rows, "VÝSLEDOVKA", line).Oznaceni, QString::fromUtf8(mark).leftJustified(12))
            << line;
    const std::pair<int, const char*> accounts[] = {{19, "029,032,k089"},
                                                    {56, "335,371,373,374,375,376,377+,378"},
                                                    {99, "474,479,372,373"},
                                                    {112, "372,373,377-,379"}};
    for (const auto& [line, acc] : accounts)
        EXPECT_EQ(line_of(rows, "ROZVAHA", line).Parametr, acc) << line;
    EXPECT_EQ(line_of(rows, "VÝSLEDOVKA", 45).Parametr, "563,567,568,569");
    // Index 4 is the account list, after statement, line, mark and text. A line without accounts
    // passes NULL to the table and not an empty text.
    EXPECT_TRUE(line_of(rows, "ROZVAHA", 3).values()[4].isNull());
}

// 202 + 62 + 54 = 318 lines in three statements.
TEST(StatementDefinitions, ContributoryTableShape) {
    const auto rows = contributory_statement_lines();
    EXPECT_EQ(rows.size(), 318u);
    expect_statements(rows, {{"ROZVAHA", 202}, {"VÝSLEDOVKA", 62}, {"PŘÍLOHA", 54}});
    for (const StatementLine& r : rows) {
        EXPECT_EQ(r.Oznaceni.size(), 12);
        EXPECT_EQ(r.Text.size(), 50);
    }
    // These four balance lines have a mark. The count over the whole table below is also four, so
    // together the two checks prove that no other line has one.
    for (int line : {1, 42, 126, 159})
        EXPECT_FALSE(line_of(rows, "ROZVAHA", line).Oznaceni.trimmed().isEmpty()) << line;
    EXPECT_EQ(
        std::ranges::count_if(rows, [](const StatementLine& r) { return !r.Oznaceni.trimmed().isEmpty(); }),
        4);
}

TEST(StatementDefinitions, ContributoryTellingLines) {
    const Telling cases[] = {
        {"ROZVAHA", 1, "A.          ", "STÁLÁ AKTIVA                    (ř.09+15+26+33+41)", ""},
        {"ROZVAHA", 2, "", "Nehmotné výsledky výzkumu a vývoje           (012)", "012"},
        {"ROZVAHA", 60, "", "Sociální zabezpečení a zdravotní pojištění   (336)", "336+"},
        {"ROZVAHA", 77, "", "Peníze na cestě                           (+/-262)", "262"},
        {"ROZVAHA", 202, "", "P A S I V A   C E L K E M                ř.126+159", ""},
        {"VÝSLEDOVKA", 57, "", "Příspěvky a dotace na provoz                 (691)", "691"},
        {"PŘÍLOHA", 1, "", "Dotace celkem na dlouhodobý majetek ze st.rozpočtu", "346/AÚ"},
        {"PŘÍLOHA", 46, "", "Nakoupené dluhopisy a směnky k inkasu celkem", "063/AÚ,253/AÚ,312/AÚ"},
    };
    expect_telling(contributory_statement_lines(), cases);
}

// Accounts such as 336 occur on both sides of the balance sheet: with + on an assets line and with
// - on a liabilities line. The sign keeps the two apart.
TEST(StatementDefinitions, ContributoryAccountsByLine) {
    const auto rows = contributory_statement_lines();
    const char* debit[] = {"336+", "341+", "342+", "343+", "345+", "373+"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(line_of(rows, "ROZVAHA", 60 + i).Parametr, debit[i]);
    const char* credit[] = {"336-", "341-", "342-", "343-", "345-"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(line_of(rows, "ROZVAHA", 179 + i).Parametr, credit[i]);
    EXPECT_EQ(line_of(rows, "ROZVAHA", 171).Parametr, "373-");
    for (int line : {1, 9, 15, 26, 33, 41, 42, 51, 58, 66, 125, 126, 159, 202})
        EXPECT_TRUE(line_of(rows, "ROZVAHA", line).Parametr.isEmpty()) << line;

    // Profit and loss: each account line ends with its account and holds it.
    const int accounts[] = {501, 559, 601, 691, 591, 595};
    const int lines[] = {1, 30, 32, 57, 60, 61};
    for (int i = 0; i < 6; ++i) {
        const StatementLine& l = line_of(rows, "VÝSLEDOVKA", lines[i]);
        const QString acc = QString::number(accounts[i]);
        EXPECT_EQ(l.Parametr, acc);
        // Text and account list are kept as separate values, so a change to one must be made in
        // the other too.
        EXPECT_TRUE(l.Text.endsWith("(" + acc + ")")) << l.Text.toStdString();
    }
    EXPECT_EQ(line_of(rows, "VÝSLEDOVKA", 31).Text.trimmed(), "NÁKLADY CELKEM (řádek 1 až 30)");
    EXPECT_EQ(line_of(rows, "VÝSLEDOVKA", 48).Parametr, "648");
    EXPECT_EQ(line_of(rows, "VÝSLEDOVKA", 58).Text.trimmed(), "VÝNOSY CELKEM (řádek 32 až 57)");
    EXPECT_EQ(line_of(rows, "VÝSLEDOVKA", 62).Text.trimmed(),
              "Výsledek hospodaření po zdanění (ř.59-60-61) (+/-)");

    // Notes.
    const std::pair<int, const char*> notes[] = {{7, "916/AÚ"},  {16, "691/AÚ"},        {19, "691"},
                                                 {21, "271/AÚ"}, {26, "272/AÚ"},        {29, "273/AÚ"},
                                                 {44, "939/AÚ"}, {47, "253/AÚ,312/AÚ"}, {50, "691/AÚ"}};
    for (const auto& [line, acc] : notes)
        EXPECT_EQ(line_of(rows, "PŘÍLOHA", line).Parametr, acc) << line;
    // Lines of the notes without an account list.
    for (int line : {2, 6, 11, 13, 37, 39, 41, 43, 45, 51, 54})
        EXPECT_TRUE(line_of(rows, "PŘÍLOHA", line).Parametr.isEmpty()) << line;
}

// nahraj_vetu pads a short mark and cuts what is too long: 60 characters of text and 55 of
// accounts both become 50.
TEST(StatementDefinitions, FixedWidthsAndFormulas) {
    const StatementLine l = nahraj_vetu("ROZVAHA", 7, "A.", QString(60, u'x'), QString(55, u'1'));
    EXPECT_EQ(l.Oznaceni, "A.          ");
    EXPECT_EQ(l.Text, QString(50, u'x'));
    EXPECT_EQ(l.Parametr, QString(50, u'1'));
    // An empty mark is stored as twelve blanks and not as an empty text.
    EXPECT_EQ(nahraj_vetu("PŘÍLOHA", 1, "", "", "").Oznaceni, QString(12, u' '));
    // The formula is moved to the right edge: 6 characters of text, 32 blanks and 12 of formula
    // make 50.
    EXPECT_EQ(text_with_formula("Zásoby", "(ř.33 až 38)").size(), 50);
    EXPECT_TRUE(text_with_formula("Zásoby", "(ř.33 až 38)").endsWith(" (ř.33 až 38)"));
    // At least one blank separates text and formula, even when the whole no longer fits: 45 + 1 +
    // 5 = 51, so the closing bracket is cut off.
    EXPECT_EQ(text_with_formula(QString(45, u'a'), "(ř.1)"), QString(45, u'a') + " (ř.1");
}

// The field list is compared in order. Pocitadlo is numbered by the table itself, which is why the
// values of a line begin with jaky_vykaz.
TEST(StatementDefinitions, LayoutAndMessages) {
    const TableLayout t = statement_layout(business_statement_file_name());
    EXPECT_EQ(t.fileName, "rovy_h_p.db");
    const QList<FieldLayout> expected = {
        {"Pocitadlo", FieldKind::AutoInc, 0}, {"jaky_vykaz", FieldKind::Text, 10},
        {"Radek", FieldKind::SmallInt, 0},    {"Oznaceni", FieldKind::Text, 12},
        {"Text", FieldKind::Text, 50},        {"Parametr", FieldKind::Text, 50}};
    EXPECT_EQ(t.fields, expected);
    // The question shows the file name in capitals, whatever its spelling on disk.
    EXPECT_EQ(statement_exists_question(contributory_statement_file_name()),
              "Soubor \"ROVY_PRI.DB\" již existuje.\r\n\r\nPřemazat?\r\n");
}

// Applies one rule to the whole contributory balance sheet instead of to chosen lines: a line
// either has no accounts and is listed here, or its text ends with its accounts in brackets.
TEST(StatementDefinitions, EveryLineHasATextAndContributoryDetailLinesNameTheirAccounts) {
    for (const auto& rows : {business_statement_lines(), contributory_statement_lines()})
        for (const StatementLine& r : rows)
            EXPECT_FALSE(r.Text.trimmed().isEmpty()) << r.jaky_vykaz.toStdString() << " " << r.Radek;

    // 42 of the 202 lines; a new total or heading without accounts has to be added here.
    const QList<int> without_accounts = {1,   9,   15,  26,  33,  41,  42,  51,  58,  66,  69,
                                         74,  75,  79,  83,  88,  89,  96,  103, 109, 118, 119,
                                         124, 125, 126, 131, 138, 141, 151, 158, 159, 166, 172,
                                         175, 178, 184, 187, 189, 195, 196, 201, 202};
    for (const StatementLine& r : contributory_statement_lines()) {
        if (r.jaky_vykaz != "ROZVAHA") continue;
        // Works in both directions: a listed line must have no accounts, and a line not listed
        // must have some.
        EXPECT_EQ(r.Parametr.isEmpty(), without_accounts.contains(r.Radek)) << r.Radek;
        if (r.Parametr.isEmpty() || r.Radek == 77) continue;
        QString shown = r.Parametr;
        shown.remove(u'+').remove(u'-');
        EXPECT_TRUE(r.Text.trimmed().endsWith(u'(' + shown + u')')) << r.Radek << " " << r.Text.toStdString();
    }
}
