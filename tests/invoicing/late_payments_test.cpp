#include "invoicing/core/interest/late_payments.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/date_value.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

struct LatePaymentJournal {
    test::TempFolder temp;
    store::Database db{temp.path()};

    LatePaymentJournal() { db.createTable(ledger::journal_table_def()); }

    qint64 row(int customer, double invoice, double debit, double credit, const QDate& posted, const QDate& due = {},
               const QString& text = "Úhrada", int account = 311) {
        QVariantHash v{{"Su", account}, {"Au", 100}, {"St", 1}, {"Dod_odb", customer}, {"Cfa", invoice},
                       {"Kcs_MD", debit}, {"Kcs_Dal", credit}, {"Text", text},
                       {"Datum_Zuctovani", QVariant::fromValue(DateValue::fromDate(posted))},
                       {"A1", QStringLiteral("Odběratel %1").arg(customer)}};
        if (due.isValid()) v.insert("Datum_splatnosti", QVariant::fromValue(DateValue::fromDate(due)));
        return db.insert(ledger::journal_table_name, v);
    }
    void invoice(int customer, double number, double amount, const QDate& due) {
        row(customer, number, amount, 0, due.addDays(-14), due, "Faktura");
    }
};

} // namespace

TEST(LatePayments, FindsPaymentsAfterTheDueDateOfTheirOneInvoiceRow) {
    LatePaymentJournal j;
    j.invoice(123, 1001, 10000, {2028, 1, 31});
    const qint64 leap = j.row(123, 1001, 0, 10000, {2028, 3, 1});
    j.invoice(123, 1002, 500, {2028, 3, 10});
    j.row(123, 1002, 0, 500, {2028, 3, 10});                            // paid on the due date
    j.invoice(200, 2001, 700, {2028, 2, 1});
    j.row(200, 2001, 0, 700, {2028, 2, 5}, {}, "Úhrada FA 2001   @u@");  // interest billed before
    j.row(200, 2002, 0, 300, {2028, 2, 5});                            // no invoice row
    j.invoice(200, 2003, 100, {2028, 2, 1});
    j.invoice(200, 2003, 100, {2028, 2, 1});
    j.row(200, 2003, 0, 100, {2028, 2, 5});                            // two invoice rows
    j.invoice(200, 2004, 800, {2028, 2, 1});
    j.row(200, 2004, 0, 400, {2028, 2, 3});
    j.row(200, 2004, 0, 400, {2028, 2, 3}, {}, "Úhrada", 321);          // not the customers' account
    j.invoice(0, 3001, 50, {2028, 2, 1});
    const qint64 walk_in = j.row(0, 3001, 0, 50, {2028, 2, 11});
    j.invoice(0, 3002, 60, {2028, 2, 1});
    const qint64 walk_in2 = j.row(0, 3002, 0, 60, {2028, 2, 2});

    const auto all = late_payments(j.db, {});
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 4);
    const LatePayment& none_first = all->at(0);
    EXPECT_EQ(none_first.journal_row, walk_in);
    EXPECT_EQ(none_first.invoice_key, -walk_in);  // no customer: an invoice of its own
    EXPECT_EQ(all->at(1).invoice_key, -walk_in2);
    EXPECT_EQ(none_first.days, 10);
    EXPECT_EQ(none_first.address[0], "Odběratel 0");

    const LatePayment& p = all->at(2);
    EXPECT_EQ(p.journal_row, leap);
    EXPECT_EQ(p.customer, 123);
    EXPECT_EQ(p.invoice_key, 123);
    EXPECT_EQ(p.invoice, 1001);
    EXPECT_EQ(p.invoiced, 10000);
    EXPECT_EQ(p.paid, 10000);
    EXPECT_EQ(p.due, QDate(2028, 1, 31));
    EXPECT_EQ(p.paid_on, QDate(2028, 3, 1));
    EXPECT_EQ(p.days, 30);
    EXPECT_EQ(all->at(3).invoice, 2004);
    EXPECT_EQ(all->at(3).paid, 400);
    EXPECT_EQ(all->at(3).days, 2);

    const auto one = late_payments(j.db, {123});
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1);
    EXPECT_EQ(one->at(0).journal_row, leap);

    EXPECT_FALSE(late_payments(j.db, {}, [](qint64 done, qint64) { return done < 2; }));
}
