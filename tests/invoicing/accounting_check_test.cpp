/*
 * Checks the comparison of the invoice books with the ledger's journal for one year, month and
 * account. Each test builds its own firm through Fixture, puts rows into the books with
 * test::book_row and into the journal with journal_row, then runs the check and reads its lists of
 * paired, unpaired and not evaluated lines. The first test holds one case per key and compares the
 * printed lines; the second changes the key and stops the check through its callback.
 */
#include "invoicing/core/received/accounting_check.h"
#include "invoicing_install.h"
#include "received_book_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

// A side given as 0 is stored as NULL, so a call with both sides 0 leaves a row that has a key and
// a document but no amounts.
void journal_row(store::Database& ledger, int month, int su, double debit, double credit, double invoice, int document,
                 int year = 2026) {
    ledger.exec("INSERT INTO Uctovano (Rok_zuctovani, Mesic_zuctovani, Su, Kcs_MD, Kcs_Dal, Cfa, Doklad) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {year, month, su, debit == 0 ? QVariant() : QVariant(debit), credit == 0 ? QVariant() : QVariant(credit),
                 invoice, document});
}

struct Fixture {
    // Declared first because both databases take their folders from it; members are destroyed in
    // reverse, so the databases go before the install does.
    test::InvoicingInstall install;
    store::Database books{install.invoicingFolder()};
    store::Database ledger{install.firm.ledgerFolder()};

    CheckResult run(CheckKey key = CheckKey::InvoiceNumber) {
        // Year, month and account are fixed here, so a row meant to be read needs 2026, 3 and 321.
        const std::optional<CheckResult> result =
            check_books_against_ledger(books, ledger, {2026, 3, 321, key});
        EXPECT_TRUE(result.has_value());
        return *result;
    }
};

} // namespace

TEST(AccountingCheck, SortsEveryKindOfDifference) {
    Fixture f;
    // 101: invoiced and posted alike in March, paid nowhere: paired.
    test::book_row(f.books, 1, {{"Rok", 2026}, {"Por_cislo", 1}, {"Cfa", 101.0}, {"Mesic_zuctovani", 3}, {"Fakturovano", 500.0}});
    journal_row(f.ledger, 3, 321, 0, 500, 101, 3001);
    // 102: in two books: not evaluated.
    test::book_row(f.books, 1, {{"Rok", 2026}, {"Por_cislo", 2}, {"Cfa", 102.0}, {"Mesic_zuctovani", 3}, {"Fakturovano", 80.0}});
    test::book_row(f.books, 2, {{"Rok", 2026}, {"Por_cislo", 1}, {"Cfa", 102.0}, {"Mesic_zuctovani", 3}, {"Fakturovano", 20.0}});
    // 103: posted in February, a payment order in March the journal has not got: unpaired.
    test::book_row(f.books, 1, {{"Rok", 2026}, {"Por_cislo", 3}, {"Cfa", 103.0}, {"Mesic_zuctovani", 2}, {"Fakturovano", 90.0},
                                {"Zapl1_datum", "5.3.2026"}, {"Zapl1_Kcs", 90.0}});
    // 104: amounts differ: unpaired.
    test::book_row(f.books, 1, {{"Rok", 2026}, {"Por_cislo", 4}, {"Cfa", 104.0}, {"Mesic_zuctovani", 3}, {"Fakturovano", 300.0}});
    journal_row(f.ledger, 3, 321, 0, 310, 104, 3004);
    // 105: in the journal only: unpaired.
    journal_row(f.ledger, 3, 321, 0, 60, 105, 3005);
    // 0: a zero row on the suppliers account: a line of zeros, paired.
    journal_row(f.ledger, 3, 321, 0, 0, 0, 3006);
    // Not read: another account, another month, another year.
    journal_row(f.ledger, 3, 311, 0, 999, 101, 3007);
    // These rows reuse key 101 with 999, so reading one would spoil the pair of 500 against 500.
    journal_row(f.ledger, 4, 321, 0, 999, 101, 3008);
    journal_row(f.ledger, 3, 321, 0, 999, 101, 3009, 2025);

    const CheckResult r = f.run();
    ASSERT_EQ(r.paired.size(), 2);
    // Lines come in ascending key order, not in order of insertion: key 0 was written last.
    EXPECT_EQ(r.paired[0], "           0 | 0           0,00           0,00 |         0,00           0,00          0");
    EXPECT_EQ(r.paired[1], "         101 | 1         500,00           0,00 |       500,00           0,00       3001");
    ASSERT_EQ(r.unpaired.size(), 3);
    // The 90 invoiced belongs to February and shows as 0,00; only the March payment of 90 counts.
    EXPECT_EQ(r.unpaired[0], "         103 | 1           0,00          90,00 |               n e n í                 ");
    EXPECT_EQ(r.unpaired[1], "         104 | 1         300,00           0,00 |       310,00           0,00       3004");
    EXPECT_EQ(r.unpaired[2], "         105 |            n e n í              |        60,00           0,00       3005");
    ASSERT_EQ(r.not_evaluated.size(), 1);
    // The amounts of both books are added: 80 + 20 = 100.
    EXPECT_EQ(r.not_evaluated[0], "         102 |        100,00           0,00    2 |             n e n í              ");
    EXPECT_EQ(verdict_of(r.lines.at(102)), Verdict::NotEvaluated);
}

TEST(AccountingCheck, OrderNumbersAsKeysAndAStopGivesNothing) {
    Fixture f;
    test::book_row(f.books, 1, {{"Rok", 2026}, {"Por_cislo", 7}, {"Cfa", 555.0}, {"Mesic_zuctovani", 3}, {"Fakturovano", 10.0}});
    journal_row(f.ledger, 3, 321, 0, 10, 7, 3001);
    // The journal's 7 equals the book row's Por_cislo, giving one pair.
    EXPECT_EQ(f.run(CheckKey::OrderNumber).paired.size(), 1);
    // By Cfa the same two rows no longer meet: 555 is only in the books and 7 only in the journal,
    // hence two unpaired lines.
    EXPECT_EQ(f.run(CheckKey::InvoiceNumber).unpaired.size(), 2);
    // A callback returning false ends the check with an empty optional, not a partial result.
    EXPECT_FALSE(check_books_against_ledger(f.books, f.ledger, {2026, 3, 321, CheckKey::InvoiceNumber},
                                            [](qint64, qint64) { return false; })
                     .has_value());
}
