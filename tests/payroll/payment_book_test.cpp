#include "payroll_install.h"

#include "ledger/core/tables/invoice_book_table.h"
#include "payroll/core/payments/payment_book.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "support/test_scope.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

GatheredPayment payment(int employee, const char* account, std::int64_t hellers, const char* purpose) {
    return {employee, {"0800", account, "17", "0558", "", hellers, purpose}};
}

// Two deductions of employee 17 to one creditor and the social insurance.
QList<GatheredPayment> march_payments() {
    return {payment(0, "2726511", 638000, "sociální pojištění"), payment(17, "19-123", 50000, "spoření"),
            payment(17, "19-123", 25050, "spoření")};
}

} // namespace

TEST(PaymentBook, RowsNumberedOnFromTheBooksLastWithTheEmployeesNameAndTheMonthsInvoiceNumber) {
    test::PayrollInstall install;
    store::Database payroll(install.firm.payrollFolder());
    payroll.insert(QStringLiteral("Os_karty"), {{"Cislo", 17}, {"Prijmeni", "Novák"}, {"Jmeno", "Jan"}, {"Titul", "Ing."}});
    QTemporaryDir dir;
    store::Database invoicing(dir.path());
    invoicing.createTable(ledger::received_invoice_book_def(2));
    invoicing.insert(QStringLiteral("Kniha2"), {{"Por_cislo", 41}, {"Rok", 2026}, {"Cfa", 9}});

    EXPECT_EQ(payments_already_in_book(invoicing, 2, march_payments(), 2026, 3), 0);
    EXPECT_EQ(enter_payments_into_book(invoicing, 2, payroll, march_payments(), 2026, 3, QDate(2026, 4, 15),
                                       QDate(2026, 4, 2)),
              3);
    store::Query q = invoicing.query(QStringLiteral("SELECT Por_cislo, Cfa, Dodavatel, Adr1, Fakturovano, Zbyva, Za_co, Ucet,"
                                                    " Kod_banky, Konstantni, Datum_splatnosti, blok FROM Kniha2 WHERE Por_cislo > 41"
                                                    " ORDER BY Pocitadlo"));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                    .arg(q.value(0).toInt())
                    .arg(q.value(1).toLongLong())
                    .arg(q.value(2).toInt())
                    .arg(q.value(3).toString(), QString::number(q.value(4).toDouble(), 'f', 2),
                         QString::number(q.value(5).toDouble(), 'f', 2), q.value(6).toString(), q.value(7).toString())
                    .arg(q.value(8).toInt()) +
                    QStringLiteral("|%1|%2").arg(q.value(9).toInt()).arg(q.value(10).toDate().toString(Qt::ISODate));
    EXPECT_EQ(rows, QStringList({"42|3000000|0||6380.00|6380.00|sociální pojištění|2726511|800|558|2026-04-15",
                                 "43|3000017|17|Novák  Jan  Ing.|500.00|500.00|spoření|19-123|800|558|2026-04-15",
                                 "44|3000017|17|Novák  Jan  Ing.|250.50|250.50|spoření|19-123|800|558|2026-04-15"}));
    // A second run of the month would enter them again.
    EXPECT_EQ(payments_already_in_book(invoicing, 2, march_payments(), 2026, 3), 3);
    EXPECT_EQ(payments_already_in_book(invoicing, 2, march_payments(), 2025, 3), 0);
}

TEST(PaymentBook, ARunThatFailsOnARowWritesNone) {
    test::PayrollInstall install;
    store::Database payroll(install.firm.payrollFolder());
    QTemporaryDir dir;
    store::Database invoicing(dir.path());
    // A book that takes one row a purpose: the third row (the second "spoření") is refused.
    store::TableDef book = ledger::received_invoice_book_def(3);
    store::IndexDef once;
    once.name = QStringLiteral("Jednou");
    once.fields = {QStringLiteral("Za_co")};
    once.unique = true;
    book.indexes << once;
    invoicing.createTable(book);
    EXPECT_ANY_THROW(enter_payments_into_book(invoicing, 3, payroll, march_payments(), 2026, 3, QDate(2026, 4, 15), QDate(2026, 4, 2)));
    EXPECT_EQ(invoicing.scalar(QStringLiteral("SELECT COUNT(*) FROM Kniha3")).toInt(), 0);
}

TEST(PaymentBook, ThePageNeedsAnExistingBookAndADueDate) {
    QTemporaryDir dir;
    store::Database invoicing(dir.path());
    invoicing.createTable(ledger::received_invoice_book_def(2));
    struct Case {
        QString book, due, message;
    } cases[] = {
        {"", "150426", "Nezadali jste pořadové číslo knihy."},
        {"5", "150426", QStringLiteral("Soubor \"KNIHA5.DB\" v adresáři \"%1\" nebyl nalezen.\n\nSoubor založíte ve fakturaci.")
                            .arg(dir.path().toUpper())},
        {"2", "", "Nezadali jste datum splatnosti."},
        {"2", "310426", "Datum splatnosti nemá správnou strukturu."},
        {"2", "150426", ""},
    };
    for (const Case& c : cases) {
        const auto fault = payment_book_fault({{"kniha_cislo", c.book}, {"kniha_splatnost", c.due}}, invoicing, dir.path());
        EXPECT_EQ(fault ? fault->message : QString(), c.message) << c.book.toStdString() << " " << c.due.toStdString();
    }
}
