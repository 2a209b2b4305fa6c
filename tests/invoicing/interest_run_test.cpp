#include "invoicing/core/control/interest_record.h"
#include "invoicing/core/interest/interest_invoices.h"
#include "invoicing/core/interest/interest_items.h"
#include "invoicing/core/interest/interest_prints.h"
#include "invoicing/core/interest/late_payments.h"
#include "ledger/core/tables/journal_table.h"
#include "invoicing/invoice_page_texts.h"
#include "payroll/printed_text.h"
#include "platform/report/report_document.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

LatePayment late(qint64 row, int customer, double invoice, double paid, int days) {
    LatePayment p;
    p.journal_row = row;
    p.customer = customer;
    p.invoice = invoice;
    p.invoiced = paid;
    p.paid = paid;
    p.days = days;
    p.due = QDate(2026, 2, 1);
    p.paid_on = p.due.addDays(days);
    p.invoice_key = customer != 0 ? customer : -row;
    p.address = {QStringLiteral("Pan %1").arg(row), QStringLiteral("Polní %1").arg(row), "", "54901 Nové Město"};
    return p;
}

} // namespace

TEST(InterestItems, PricingWaivingAndWhatIsMarked) {
    QList<InterestItem> items =
        interest_items({late(1, 10, 1001, 10000, 12), late(2, 10, 1002, 333.33, 3), late(3, 20, 2001, 500, 5),
                        late(4, 20, 2002, 800, 9)});
    price_by_percent(items[0], 0.05);
    EXPECT_DOUBLE_EQ(items[0].per_day, 5);
    EXPECT_DOUBLE_EQ(items[0].total, 60);
    price_by_percent(items[1], 0.05);
    EXPECT_DOUBLE_EQ(items[1].per_day, 0.17);  // N(16.6665) = 17
    EXPECT_DOUBLE_EQ(items[1].total, 0.51);
    // The last "Dosaď" wins and empties the other rate.
    price_by_crowns(items[1], 2.5);
    EXPECT_FALSE(items[1].rate_percent);
    EXPECT_DOUBLE_EQ(items[1].total, 7.5);
    EXPECT_TRUE(items[1].priced());
    // "Stav" waives a priced payment and drops its interest; a second "Stav" bills it again, unpriced.
    price_by_percent(items[2], 0.1);
    toggle_waived(items[2]);
    EXPECT_TRUE(items[2].waived);
    EXPECT_DOUBLE_EQ(items[2].total, 0);
    EXPECT_FALSE(items[2].priced());
    toggle_waived(items[3]);
    toggle_waived(items[3]);
    EXPECT_FALSE(items[3].waived);

    // The waived payment is marked though not invoiced; the unpriced one neither.
    EXPECT_EQ(payments_to_mark(items), (QList<qint64>{1, 2, 3}));
    const QList<InterestItem> billed = items_to_invoice(items);
    ASSERT_EQ(billed.size(), 2);
    EXPECT_EQ(billed[0].payment.journal_row, 1);

    sort_interest_items(items, InterestOrder::Days);
    EXPECT_EQ(items[0].payment.journal_row, 2);
    EXPECT_EQ(items[3].payment.journal_row, 1);
}

TEST(InterestInvoices, OnePerCustomerOrPaymentWithPostageAndRounding) {
    InterestRecord record = InterestRecord::from_bytes(QByteArray(InterestRecord::size, '\0'));
    record.postage = 50;
    record.total_rounding = 2;
    record.number_structure = 2;
    QList<InterestItem> items = interest_items(
        {late(1, 10, 1001, 10000, 12), late(2, 10, 1002, 6040, 10), late(7, 0, 3001, 1000, 2), late(8, 0, 3002, 1000, 4)});
    price_by_percent(items[0], 0.05);                                  // 60.00
    price_by_percent(items[1], 0.1);                                   // 6.04 a day, 60.40
    for (int i : {2, 3}) price_by_crowns(items[i], 1.25);
    QList<InterestInvoice> invoices = build_interest_invoices(items_to_invoice(items), record, "126");
    ASSERT_EQ(invoices.size(), 3);
    // The payments without a customer come first (customer 0), each on its own invoice.
    EXPECT_EQ(invoices[0].items.size(), 1);
    EXPECT_EQ(invoices[1].items.size(), 1);
    EXPECT_EQ(invoices[2].customer, 10);
    EXPECT_EQ((QStringList{invoices[0].number, invoices[1].number, invoices[2].number}),
              (QStringList{"126", "226", "326"}));
    const InterestInvoice& c = invoices[2];
    EXPECT_DOUBLE_EQ(c.interest, 120.40);
    EXPECT_DOUBLE_EQ(c.sum, 170.40);
    EXPECT_DOUBLE_EQ(c.rounded, 170);
    EXPECT_DOUBLE_EQ(c.difference, -0.40);

    // Printed: the payment's own address for a payment without a customer.
    store::Database none = store::Database::memory();
    fill_interest_recipients(invoices, none);  // no address book is needed for customer 0 ...
    EXPECT_EQ(invoices[0].recipient[0], "Pan 7");
    InterestPrintContext ctx;
    ctx.record = record;
    ctx.record.closing_texts[0] = QStringLiteral("Děkujeme.");
    const report::DataSources sources = interest_invoice_sources(invoices);
    report::ReportDocument doc(interest_invoice_report(ctx), sources);
    doc.run_to_end();
    EXPECT_EQ(doc.page_count(), 3);
    test::TempFolder temp;
    const QString text = test::printed_text(temp, doc.report(), sources).simplified();
    for (const char* expected : {"FAKTURA č. 326", "Pan 8", "Úroky celkem: 120,40", "Poštovné: 50,00",
                                 "Zaokrouhlovací rozdíl: -0,40", "FAKTUROVÁNO CELKEM : 170,00", "Děkujeme.", "0,10 % 6,04 60,40"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST(InterestInvoices, ALongInvoiceContinuesUnderItsNumberAndTheNextStartsAfresh) {
    InterestRecord record = InterestRecord::from_bytes(QByteArray(InterestRecord::size, '\0'));
    QList<LatePayment> payments;
    for (int i = 1; i <= 80; ++i) payments << late(i, 10, 1000 + i, 1000, 5);
    payments << late(81, 20, 2001, 1000, 5);
    QList<InterestItem> items = interest_items(payments);
    for (InterestItem& item : items) price_by_percent(item, 0.05);
    const QList<InterestInvoice> invoices = build_interest_invoices(items_to_invoice(items), record, "40");
    InterestPrintContext ctx;
    ctx.record = record;
    test::TempFolder temp;
    const QStringList pages = test::printed_pages(temp, interest_invoice_report(ctx), interest_invoice_sources(invoices));
    test::expect_invoice_page_ends(pages, {{{}, QStringLiteral("Konec stránky 1 - pokračování na straně 2 .")},
                                           {QStringLiteral("POKRAČOVÁNÍ FAKTURY č. 40 - strana 2"), {}},
                                           {{}, {}}});
    EXPECT_TRUE(pages.last().startsWith(QStringLiteral("FAKTURA č. 41")));
}

TEST(InterestMarking, MarksInOneWriteAndASecondRunFindsNothingBilled) {
    test::TempFolder temp;
    store::Database db(temp.path());
    db.createTable(ledger::journal_table_def());
    const auto row = [&](double debit, double credit, const QDate& posted, const QString& text) {
        QVariantHash v{{"Su", 311}, {"Au", 100}, {"St", 1}, {"Dod_odb", 10}, {"Cfa", 1001.0}, {"Kcs_MD", debit},
                       {"Kcs_Dal", credit}, {"Text", text},
                       {"Datum_Zuctovani", QVariant::fromValue(DateValue::fromDate(posted))},
                       {"Datum_splatnosti", QVariant::fromValue(DateValue::fromDate(QDate(2026, 1, 31)))}};
        return db.insert(ledger::journal_table_name, v);
    };
    row(1000, 0, QDate(2026, 1, 10), "Faktura 1001");
    const qint64 paid = row(0, 1000, QDate(2026, 3, 2), "Úhrada 1001");  // 12 characters
    ASSERT_EQ(late_payments(db, {})->size(), 1);

    EXPECT_EQ(mark_interest_billed(db, {paid, 999999}), 1);
    EXPECT_EQ(db.scalar("SELECT Text FROM Uctovano WHERE Pocitadlo = ?", {paid}).toString(),
              "Úhrada 1001" + QString(16, ' ') + "@U@");
    EXPECT_TRUE(late_payments(db, {})->isEmpty());
}
