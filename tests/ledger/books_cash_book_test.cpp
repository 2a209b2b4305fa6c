/*
 * Checks the printed lines of the cash book against lists worked out by hand. Journal rows of the
 * cash account go into a work table, cash_book_lines turns that table into headings, openings,
 * rows, turnovers and balances, and the tests compare kind, text and amounts line by line. Debits
 * of the account appear as receipts and credits as expenses.
 */
#include "books_fixture.h"
#include "ledger/core/books/cash_book_lines.h"
#include "ledger/core/books/cash_book_table.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using CashKind = CashBookLine::Kind;

namespace {

// The default analytic of -1 takes in the analytic accounts of the cash account together; 1 keeps
// 211/001 alone. The unique_ptr holds the work table until the finished lines have been read from
// it by name, and both calls must get the same account and period.
QList<CashBookLine> cash_book(test::BooksFixture& f, int first, int last, int analytic = -1) {
    const BookPeriod p = BookPeriod::of(2026, first, last);
    const std::unique_ptr<WorkTable> table = build_cash_book_table(f.db(), f.control.cash_account, analytic, p, {});
    return cash_book_lines(f.db(), table->name(), f.control.cash_account, p);
}

struct ExpectedCashLine {
    CashKind kind;
    const char* text;  // the label, the edge or the row's document
    const char* receipt;
    const char* expense;
    const char* balance;
};

// The sizes are asserted first, because got is indexed in step with expected and a shorter list
// would be read past its end. The trace is set before i advances, so a failure names the index of
// the line itself.
void expect_cash_lines(const QList<CashBookLine>& got, std::initializer_list<ExpectedCashLine> expected) {
    ASSERT_EQ(got.size(), int(expected.size()));
    int i = 0;
    for (const ExpectedCashLine& e : expected) {
        SCOPED_TRACE(i);
        const CashBookLine& l = got[i++];
        EXPECT_EQ(l.kind, e.kind);
        // The text to compare sits in a different field by kind: the edge for a heading, the
        // document for a row, the label for the rest.
        const QString text = l.kind == CashKind::Heading ? l.edge : l.kind == CashKind::Row ? l.document : l.label;
        EXPECT_EQ(text, QString::fromUtf8(e.text));
        EXPECT_EQ(l.receipt, QString::fromUtf8(e.receipt));
        EXPECT_EQ(l.expense, QString::fromUtf8(e.expense));
        EXPECT_EQ(l.balance_text, QString::fromUtf8(e.balance));
    }
}

} // namespace

// The running balance from the opening state, rows of a month by posting date, each month's
// turnover and balance at its last day, the period's turnover; the balance starts again for the
// next analytic account.
TEST(CashBook, RunningBalanceByAnalyticAccountAndMonth) {
    test::BooksFixture f;
    // The opening is 1000 - 200 = 800. Document 25 of 10 February is added last but prints before
    // document 20 of 20 February, so the balances run 780, 1 080,10 and 1 180,10. Account 001 has
    // nothing before February, so it gets no opening line and starts from 0.
    f.add({{2, 2026, 3, 211, 0, {}, 20.0, test::BooksFixture::doc(25, "2026-02-10")}});
    expect_cash_lines(cash_book(f, 2, 3),
                 {{CashKind::Heading, "SÚ 211 / 000", "", "", ""},
                  {CashKind::Opening, "Stav k 1.2.2026:", "", "", "800,00"},
                  {CashKind::Row, "25", "...   ", "20,00", "780,00"},
                  {CashKind::Row, "20", "300,10", "...   ", "1 080,10"},
                  {CashKind::MonthTurnover, "Obrat za měsíc 02/2026:", "300,10", "20,00", ""},
                  {CashKind::MonthBalance, "Zůstatek k 28.02.2026", "", "", "1 080,10"},
                  {CashKind::Row, "31", "100,00", "...   ", "1 180,10"},
                  {CashKind::MonthTurnover, "Obrat za měsíc 03/2026:", "100,00", "0,00", ""},
                  {CashKind::MonthBalance, "Zůstatek k 31.03.2026", "", "", "1 180,10"},
                  {CashKind::PeriodTurnover, "CELKOVÝ  OBRAT  02 - 03 / 2026 :", "400,10", "20,00", ""},
                  {CashKind::Heading, "SÚ 211 / 001", "", "", ""},
                  {CashKind::Row, "30", "50,00", "...   ", "50,00"},
                  {CashKind::MonthTurnover, "Obrat za měsíc 03/2026:", "50,00", "0,00", ""},
                  {CashKind::MonthBalance, "Zůstatek k 31.03.2026", "", "", "50,00"},
                  {CashKind::PeriodTurnover, "CELKOVÝ  OBRAT  02 - 03 / 2026 :", "50,00", "0,00", ""},
                  {CashKind::End, "<<<  konec tisku >>>", "", "", ""}});
}

TEST(CashBook, SingleMonthAndOneAnalyticAccount) {
    test::BooksFixture f;
    // An expected receipt of 0,0005 rounds to nothing: the row still prints, with dots in both
    // columns, and the balance stays at 50,00. A period of one month gets no period turnover line.
    f.add({{3, 2026, 4, 211, 1, 0.0005, {}, test::BooksFixture::doc(32, "2026-03-20")}});
    expect_cash_lines(cash_book(f, 3, 3, 1),
                 {{CashKind::Heading, "SÚ 211 / 001", "", "", ""},
                  {CashKind::Row, "30", "50,00", "...   ", "50,00"},
                  {CashKind::Row, "32", "...   ", "...   ", "50,00"},
                  {CashKind::MonthTurnover, "Obrat za měsíc 03/2026:", "50,00", "0,00", ""},
                  {CashKind::MonthBalance, "Zůstatek k 31.03.2026", "", "", "50,00"},
                  {CashKind::End, "<<<  konec tisku >>>", "", "", ""}});
    EXPECT_EQ(cash_book_title(BookPeriod::of(2026, 3, 3)), QStringLiteral("POKLADNÍ  KNIHA  -  03 / 2026"));
    EXPECT_EQ(cash_book_title(BookPeriod::of(2026, 1, 3)), QStringLiteral("POKLADNÍ  KNIHA  01 - 03 / 2026"));
}

TEST(CashBook, AccountWithRowsOnlyBeforeThePeriodAndNoCashAccount) {
    test::BooksFixture f;
    // Before May, 211/000 has 1000 - 200 + 100 + 300,10 + 999 = 2 199,10. Without rows in the
    // period the month lines are dropped, but the opening and a zero period turnover remain.
    expect_cash_lines(cash_book(f, 5, 6),
                 {{CashKind::Heading, "SÚ 211 / 000", "", "", ""},
                  {CashKind::Opening, "Stav k 1.5.2026:", "", "", "2 199,10"},
                  {CashKind::PeriodTurnover, "CELKOVÝ  OBRAT  05 - 06 / 2026 :", "0,00", "0,00", ""},
                  {CashKind::Heading, "SÚ 211 / 001", "", "", ""},
                  {CashKind::Opening, "Stav k 1.5.2026:", "", "", "50,00"},
                  {CashKind::PeriodTurnover, "CELKOVÝ  OBRAT  05 - 06 / 2026 :", "0,00", "0,00", ""},
                  {CashKind::End, "<<<  konec tisku >>>", "", "", ""}});
    // Account 0 gives nothing but the end line, although the fixture has a February row with
    // account 0.
    f.control.cash_account = 0;
    expect_cash_lines(cash_book(f, 2, 3), {{CashKind::End, "<<<  konec tisku >>>", "", "", ""}});
}
