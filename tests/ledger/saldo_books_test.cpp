#include "ledger/core/saldo/receivables_book.h"
#include "ledger/core/saldo/vat_number_saldo.h"
#include "platform/store/database.h"
#include "saldo_fixture.h"
#include "shared/core/action_error.h"
#include "shared/core/amounts.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::SaldoFixture;

namespace {

struct Totals {
    int lines = 0;
    double invoiced = 0, remaining = 0;
};

Totals totals(const QList<BookLine>& lines) {
    AmountSum invoiced, remaining;
    for (const BookLine& l : lines) {
        invoiced.add(l.invoiced);
        remaining.add(l.remaining);
    }
    return {int(lines.size()), invoiced.value(), remaining.value()};
}

} // namespace

TEST(ReceivablesBooks, OneLinePerInvoiceOfTheYearWithItsTotals) {
    SaldoFixture f;
    const QList<BookLine> receivables = book_lines(f.db(), f.control, 2026, BookSide::Receivables, {});
    const Totals t = totals(receivables);
    EXPECT_EQ(t.lines, 10);
    EXPECT_DOUBLE_EQ(t.invoiced, 3480);
    EXPECT_DOUBLE_EQ(t.remaining, 1280);
    QList<double> numbers;
    for (const BookLine& l : receivables) numbers << l.cfa;
    EXPECT_EQ(numbers, QList<double>({101, 102, 103, 104, 201, 401, 501, 601, 701, 702}));
    const BookLine& credited = receivables[3];  // two invoice rows: the later one's month
    EXPECT_EQ(credited.invoiced, 150);
    EXPECT_EQ(credited.month, 2);
    const SaldoPrintLines printed = book_print_lines(receivables);
    EXPECT_EQ(printed.cell(0, "zbyva").toString(), "...          ");  // paid in full
    EXPECT_EQ(printed.cell(1, "ucet").toString(), "311");
    EXPECT_EQ(printed.cell(1, "fakturovano").toString(), "500,00");

    // Only the received invoice of 2026: the one carried from 2025 has payments only this year.
    const QList<BookLine> payables = book_lines(f.db(), f.control, 2026, BookSide::Payables, {});
    ASSERT_EQ(payables.size(), 1);
    EXPECT_EQ(payables[0].remaining, 700);
    EXPECT_EQ(printed.cell(0, "splatnost").toString(), "1.2.2026");
}

TEST(ReceivablesBooks, LimitsMonthsAccountsAndInvoiceZero) {
    SaldoFixture f;
    f.post({2026, 2, 311, 4, 0, 60.0, {}, "2026-02-01"});
    BookLimits limits;
    limits.month_from = limits.month_to = 2;
    EXPECT_EQ(totals(book_lines(f.db(), f.control, 2026, BookSide::Receivables, limits)).lines, 7);
    limits = BookLimits();
    EXPECT_EQ(totals(book_lines(f.db(), f.control, 2026, BookSide::Receivables, limits)).lines, 10);
    limits.cfa_from = 0;
    EXPECT_EQ(totals(book_lines(f.db(), f.control, 2026, BookSide::Receivables, limits)).lines, 11);

    EXPECT_EQ(book_account_error(BookSide::Receivables, f.control, 321),
              "Účet 321 není uveden v parametrech pro saldokonto odběratelů.\n\nNelze pokračovat.");
    EXPECT_TRUE(book_account_error(BookSide::Payables, f.control, 321).isEmpty());
    limits.month_from = 5;
    limits.month_to = 3;
    EXPECT_EQ(book_month_warning(limits), "Chybně zadaný interval měsíců.");
    limits.month_to = 13;
    EXPECT_EQ(book_month_warning(limits), "Měsíc musí být v intervalu \"1 až 12\".");
    EXPECT_EQ(book_restriction(BookSide::Payables, BookLimits()), "BEZ  OMEZENÍ");
    limits = BookLimits();
    limits.partner_to = 7;
    limits.su = 321;
    EXPECT_EQ(book_restriction(BookSide::Payables, limits), "OMEZENÍ:  Dodavatel: 0-7   jen účet 321   ");
}

TEST(VatNumberSaldo, SumsTheInvoicedSidePerVatNumberAndName) {
    SaldoFixture f;
    f.db().exec("UPDATE Uctovano SET Dic = 'CZ111' WHERE Dod_odb = 5 AND Su = 311");
    f.post({2026, 3, 311, 6, 801, {}, 30.0, "2026-03-01"});
    f.db().exec("UPDATE Uctovano SET Dic = 'CZ222', A1 = 'Jen platby' WHERE Cfa = 801");
    f.db().exec("INSERT INTO Adresy (Cislo, Radek1, Dic, Ico) VALUES (5, 'Agro', 'cz111', '12345678')");
    VatSaldoInput in;
    in.suppliers = false;
    in.order = VatSaldoOrder::SumDescending;
    VatSaldoResult r = vat_number_saldo(f.db(), 2026, in);
    QStringList rows;
    for (const VatSaldoRow& row : r.rows) rows << QStringLiteral("%1/%2/%3/%4").arg(row.dic, row.a1).arg(row.sum).arg(row.ico);
    EXPECT_EQ(rows, QStringList({"CZ111//2150/12345678", "//1250/", "/Jan Novák/80/", "CZ222/Jen platby/0/"}));
    EXPECT_EQ(r.description, "Odběratelské saldokonto (311).\nMěsíc od 1 do 12.");

    in.hide_zero = true;
    in.amount_from = "150";
    r = vat_number_saldo(f.db(), 2026, in);
    rows.clear();
    for (const VatSaldoRow& row : r.rows) rows << QStringLiteral("%1/%2").arg(row.dic).arg(row.sum);
    EXPECT_EQ(rows, QStringList({"CZ111/2000", "/1000"}));
    EXPECT_EQ(r.description, "Odběratelské saldokonto (311).\nMěsíc od 1 do 12.\nPro částky od 150 Kč.\nSkryty nulové součty.");

    in.customer_accounts = "311,x";
    EXPECT_THROW(vat_number_saldo(f.db(), 2026, in), ActionError);
}
