#include "ledger/core/browse/journal_search.h"
#include "platform/store/table_cursor.h"
#include "recap_journal_fixture.h"
#include "shared/core/action_error.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// Rows numbered 1..7: a debit and a credit row with equal `Kcs`, an opening row, a row of the
// year before, texts with and without diacritics in both cases and with wildcard characters.
struct SearchJournal : test::LedgerJournalFixture {
    SearchJournal() {
        add({{3, 2026, 4, 311, 1, 250.0, {}, {{"Doklad", 1001}, {"Kcs", 250.0}, {"Text", "faktura Novák"}, {"St", 2}}},
             {3, 2026, 4, 602, 0, {}, 250.0, {{"Doklad", 1001}, {"Kcs", 250.0}, {"Text", "tržby ČERVEN"}, {"Vykon", 7}}},
             {0, 2026, 1, 211, 0, 900.0, {}, {{"Doklad", 1}, {"Kcs", 900.0}, {"Text", "počáteční stav"}}},
             {12, 2025, 9, 211, 0, {}, 40.0, {{"Doklad", 77}, {"Kcs", 40.0}, {"Text", "loňský řádek"}}},
             {5, 2026, 2, 501, 0, 12.5, {}, {{"Doklad", 2002}, {"Kcs", 12.5}, {"Text", "sleva 10% na_zboží"}, {"Cfa", 20260001.0}}},
             {5, 2026, 2, 501, 0, 13.0, {}, {{"Doklad", 2003}, {"Kcs", 13.0}, {"Text", "sleva 10 procent"}, {"Nj1", 1.5}}},
             {6, 2026, 3, 518, 0, 7.0, {}, {{"Doklad", 3000}, {"Kcs", 7.0}, {"Text", "O'Brien servis"}, {"Nj2", -2.25}}}});
    }
    store::TableCursor cursor{db(), journal_table_name};
    int found(const JournalSearch& s) {
        return find_in_journal(cursor, s, 2026) ? cursor.value("Pocitadlo").toInt() : 0;
    }
};

JournalSearch field(int index, const QString& text, SearchPeriod period = SearchPeriod::Both) {
    JournalSearch s;
    s.numbers[index] = text;
    s.period = period;
    return s;
}

JournalSearch text(const QString& t, SearchPeriod period = SearchPeriod::Both) {
    JournalSearch s;
    s.text = t;
    s.period = period;
    return s;
}

} // namespace

TEST(JournalSearch, EachFieldFindsItsRow) {
    SearchJournal j;
    struct Case {
        int field;
        QString typed;
        int row;
    };
    const Case cases[] = {
        {0, "6", 6},         {1, "6", 7},          {2, "9", 4},       {3, "2003", 6},
        {4, "518", 7},       {5, "1", 1},          {6, "2", 1},       {7, "7", 2},
        {8, "12,5", 5},      {8, "12,5004", 5},    {9, "20260001", 5}, {10, "1,5", 6},
        {11, "-2,25", 7},    {8, "12,502", 0},
    };
    for (const Case& c : cases) {
        j.cursor.first();
        EXPECT_EQ(j.found(field(c.field, c.typed)), c.row) << search_fields()[c.field].column << " " << c.typed.toStdString();
    }
}

TEST(JournalSearch, SideAndPeriodNarrowTheMatch) {
    SearchJournal j;
    JournalSearch s = field(8, "250");
    EXPECT_EQ(j.found(s), 1); // `Kcs` matches on either side
    s.side = AccountSide::CreditOnly;
    EXPECT_EQ(j.found(s), 2); // the debit row with the same `Kcs` is skipped
    s.side = AccountSide::DebitOnly;
    EXPECT_EQ(j.found(s), 1);

    // The opening state: month 0 and another year, never months 1-12 of the year.
    JournalSearch opening = field(4, "211", SearchPeriod::OpeningState);
    EXPECT_EQ(j.found(opening), 3);
    opening.fromCursor = true;
    EXPECT_EQ(j.found(opening), 4);
    EXPECT_EQ(j.found(field(4, "501", SearchPeriod::OpeningState)), 0);
    EXPECT_EQ(j.found(field(4, "211", SearchPeriod::CurrentYear)), 0);
}

TEST(JournalSearch, TextMatchesPlainLettersInEitherCaseAndDiacriticsOnlyAsTyped) {
    SearchJournal j;
    EXPECT_EQ(j.found(text("NOVÁK")), 0);      // Á is not turned to á
    EXPECT_EQ(j.found(text("novák")), 1);
    EXPECT_EQ(j.found(text("FAKTURA")), 1);    // A-Z match either case
    EXPECT_EQ(j.found(text("červen")), 0);     // "ČERVEN" holds a capital Č
    EXPECT_EQ(j.found(text("Červen")), 2);
    // Wildcards and quotes are plain text.
    EXPECT_EQ(j.found(text("10%")), 5);
    EXPECT_EQ(j.found(text("a_z")), 5);
    EXPECT_EQ(j.found(text("%")), 5);
    EXPECT_EQ(j.found(text("O'Brien")), 7);
    EXPECT_EQ(j.found(text("' OR 1=1 --")), 0);
}

TEST(JournalSearch, FromTheCursorGoesOnInTheCursorOrderAndStaysPutWithoutAMatch) {
    SearchJournal j;
    j.cursor.setIndex("By_Tr10"); // by Kcs: 7, 12.5, 13, 40, 250, 250, 900
    JournalSearch s = text("sleva");
    EXPECT_EQ(j.found(s), 5);
    s.fromCursor = true;
    EXPECT_EQ(j.found(s), 6);
    EXPECT_EQ(j.found(s), 0); // nothing after row 6 in this order
    EXPECT_EQ(j.cursor.value("Pocitadlo").toInt(), 6);

    // On the last row of the order the search ends on that row.
    j.cursor.last();
    EXPECT_EQ(j.found(s), 0);
    EXPECT_EQ(j.cursor.value("Pocitadlo").toInt(), 3);
}

TEST(JournalSearch, ButtonNeedsTextAndUnreadableNumbersAreRefusedInCzech) {
    JournalSearch s;
    s.side = AccountSide::DebitOnly;
    s.period = SearchPeriod::Both;
    EXPECT_FALSE(s.hasCondition());
    s.numbers[8] = " ";
    EXPECT_TRUE(s.hasCondition());

    SearchJournal j;
    for (const QString& typed : {QStringLiteral("-"), QStringLiteral(",")}) {
        j.cursor.moveTo(2);
        try {
            j.found(field(8, typed));
            ADD_FAILURE() << "accepted " << typed.toStdString();
        } catch (const ActionError& e) {
            EXPECT_TRUE(e.message().contains("účtovaná částka v Kč")) << e.message().toStdString();
        }
        EXPECT_EQ(j.cursor.value("Pocitadlo").toInt(), 3); // the browse stays on its row
    }
}
