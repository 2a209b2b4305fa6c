#include "journal_entry_fixture.h"
#include "ledger/core/payments/invoice_payment.h"
#include "ledger/core/payments/open_invoices.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::EntryFixture;

namespace {

struct Row {
    int su, au, partner;
    double cfa, md, dal;
    int doklad = 1;
    QDate issued = {};
};

void post(store::Database& db, const Row& r) {
    db.insert(journal_table_name, {{"Rok_zuctovani", 2026},
                                   {"Mesic_zuctovani", 2},
                                   {"Doklad", r.doklad},
                                   {"Su", r.su},
                                   {"Au", r.au},
                                   {"St", 0},
                                   {"Dod_odb", r.partner},
                                   {"Cfa", r.cfa},
                                   {"Kcs_MD", r.md},
                                   {"Kcs_Dal", r.dal},
                                   {"A1", QStringLiteral("Firma %1").arg(r.partner)},
                                   {"Datum_vystaveni", r.issued.isValid() ? QVariant(r.issued) : QVariant()},
                                   {"Datum_splatnosti", r.issued.isValid() ? QVariant(r.issued.addDays(14)) : QVariant()}});
}

QStringList listed(const std::vector<OpenInvoice>& list) {
    QStringList out;
    for (const OpenInvoice& i : list)
        out << QStringLiteral("%1 %2/%3 p%4 f%5 %6 open %7")
                   .arg(i.type())
                   .arg(i.su)
                   .arg(i.au)
                   .arg(i.partner)
                   .arg(i.cfa)
                   .arg(i.invoiced)
                   .arg(i.remaining);
    return out;
}

} // namespace

TEST(InvoicesToPay, OpenItemsAreSummedPerInvoiceAndOnlyTheOpenOnesListed) {
    EntryFixture f;
    const QDate jan(2026, 1, 20);
    post(f.db, {321, 0, 15, 100, 0, 1000, 1, jan}); // supplier invoice 1000 paid 400
    post(f.db, {321, 0, 15, 100, 400, 0, 2});
    post(f.db, {311, 0, 20, 200, 1000, 0, 3, jan}); // customer invoice 1000 paid 1200
    post(f.db, {311, 0, 20, 200, 0, 1200, 4});
    post(f.db, {311, 0, 21, 300, 500, 0, 5, jan}); // paid in full
    post(f.db, {311, 0, 21, 300, 0, 500, 6});
    post(f.db, {321, 0, 16, 400, 250, 0, 7});        // a payment without its invoice
    post(f.db, {321, 5, 15, 100, 0, 70, 8, jan});   // same number on another analytic account
    post(f.db, {321, 0, 17, 100, 0, 30, 9, jan});   // same number, another partner
    post(f.db, {501, 0, 15, 100, 0, 999, 10});      // not an open-item account
    const std::vector<OpenInvoice> list = load_open_invoices(f.db, f.control);
    EXPECT_EQ(listed(list), QStringList({"VÝDEJ 311/0 p20 f200 1000 open 200",
                                         "VÝDEJ 321/0 p15 f100 1000 open 600",
                                         "PŘÍJEM 321/0 p16 f400 0 open 250",
                                         "VÝDEJ 321/0 p17 f100 30 open 30",
                                         "VÝDEJ 321/5 p15 f100 70 open 70"}));
    EXPECT_EQ(list[1].issued, DateValue::fromDate(jan));
    EXPECT_EQ(list[1].due, DateValue::fromDate(jan.addDays(14)));
    EXPECT_EQ(list[1].doklad, 2);
    EXPECT_TRUE(list[2].issued.isNull());
}

TEST(InvoicesToPay, StoppedLoadLeavesNoList) {
    EntryFixture f;
    for (int i = 0; i < 60; ++i)
        post(f.db, {321, 0, 15, double(i + 1), 0, 100});
    int asked = 0;
    EXPECT_TRUE(load_open_invoices(f.db, f.control, [&](int done, int total) {
                    EXPECT_EQ(total, 60);
                    EXPECT_LE(done, total);
                    return ++asked < 2;
                }).empty());
    EXPECT_EQ(asked, 2);
}

TEST(InvoicesToPay, FilterByKindAmountPartnerAndInvoice) {
    OpenInvoice i;
    i.incoming = false;
    i.remaining = 600;
    i.partner = -15;
    i.cfa = 100;
    const struct {
        OpenInvoiceFilter filter;
        bool passes;
    } cases[] = {
        {{false, "", "", ""}, true},    {{true, "", "", ""}, false},    {{false, "600", "", ""}, true},
        {{false, "600,01", "", ""}, false}, {{false, "", "15", ""}, true}, {{false, "", "16", ""}, false},
        {{false, "", "", "100"}, true}, {{false, "", "", "101"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(passes(i, c.filter), c.passes) << c.filter.amount.toStdString() << c.filter.partner.toStdString()
                                                 << c.filter.invoice.toStdString();
}

TEST(InvoicesToPay, SortsKeepTheOrderOfFindingAmongEquals) {
    std::vector<OpenInvoice> list(3);
    list[0] = {1, true, 0, 0, 0, 0, 5, 0, 0, 300, {}, {}, 20, {}};
    list[1] = {2, true, 0, 0, 0, 0, 3, 0, 0, 100, {}, {}, 20, {}};
    list[2] = {3, true, 0, 0, 0, 0, 9, 0, 0, 100, {}, {}, 10, {}};
    const auto rows = [&] {
        QList<int> out;
        for (const OpenInvoice& i : list)
            out << i.row;
        return out;
    };
    sort_open_invoices(list, OpenInvoiceOrder::PartnerInvoice);
    EXPECT_EQ(rows(), QList<int>({3, 2, 1}));
    sort_open_invoices(list, OpenInvoiceOrder::Remaining);
    EXPECT_EQ(rows(), QList<int>({2, 3, 1}));
    sort_open_invoices(list, OpenInvoiceOrder::Invoice);
    EXPECT_EQ(rows(), QList<int>({2, 1, 3}));
}

TEST(InvoicesToPay, PaymentFillsLineOneAndTheOpenItemPanel) {
    EntryFixture f;
    post(f.db, {321, 5, 15, 100, 0, 1000, 1, QDate(2026, 1, 20)});
    post(f.db, {321, 5, 15, 100, 400, 0, 2});
    post(f.db, {311, 0, 20, 200, 1000, 0, 3});
    post(f.db, {311, 0, 20, 200, 0, 1200, 4});
    const std::vector<OpenInvoice> list = load_open_invoices(f.db, f.control);
    ASSERT_EQ(list.size(), 2u);

    // A supplier invoice on an empty grid: its account debited, the counter account credited.
    EntryDocument doc = test::general_document();
    CounterAccount counter{QStringLiteral("221  1  "), 0};
    pay_open_invoice(doc, list[1], f.control, counter);
    const QStringList expected{"600,00", "321", "5", "0", "", "221", "1", "", "", "Firma 15", "100"};
    for (int c = 1; c <= expected.size(); ++c)
        EXPECT_EQ(doc.grid.at(1, c), expected[c - 1]) << c;
    EXPECT_EQ(counter.side, 2);
    EXPECT_TRUE(doc.open_items.shown);
    EXPECT_EQ(doc.open_items.partner, QStringLiteral("15"));
    EXPECT_EQ(doc.open_items.address[0], QStringLiteral("Firma 15"));
    EXPECT_EQ(doc.open_items.issue_date, doc.header.event_date);
    EXPECT_EQ(doc.open_items.due_date, doc.header.event_date);

    // An overpaid customer invoice on a filled grid: credit side, a negative amount, the counter
    // side and its marker untouched.
    doc.grid.at(1, col_dal_su) = QStringLiteral("221");
    doc.grid.at(1, col_md_su) = QStringLiteral("211");
    counter.side = 0;
    pay_open_invoice(doc, list[0], f.control, counter);
    EXPECT_EQ(doc.grid.at(1, col_amount), QStringLiteral("-200,00"));
    EXPECT_EQ(doc.grid.at(1, col_dal_su), QStringLiteral("311"));
    EXPECT_EQ(doc.grid.at(1, col_md_su), QStringLiteral("211"));
    EXPECT_EQ(doc.grid.at(1, col_invoice), QStringLiteral("200"));
    EXPECT_EQ(counter.side, 0);
}
