#include "invoicing/core/received/book_listing.h"
#include "invoicing/core/received/book_listing_table.h"
#include "invoicing/core/received/book_listing_report.h"
#include "invoicing_install.h"
#include "platform/report/file_outputs.h"
#include "platform/report/report_document.h"
#include "received_book_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

struct BookFirm {
    test::InvoicingInstall install;
    store::Database books{install.invoicingFolder()};
    store::Database ledger{install.firm.ledgerFolder()};

    BookFirm() {
        test::book_row(books, 2, {{"Por_cislo", 1}, {"Rok", 2026}, {"Cfa", 500.0}, {"Fakturovano", 10.0}, {"Zbyva", 10.0},
                                  {"Ucet", "123456"}, {"Kod_banky", 800}, {"Adr1", "Beta"}, {"Adr4", "Brno"},
                                  {"Datum_doruceni", QDate(2026, 3, 2)}, {"blok", true}});
        test::book_row(books, 1, {{"Por_cislo", 2}, {"Rok", 2026}, {"Cfa", 300.0}, {"Fakturovano", 20.0}, {"Zbyva", 0.0},
                                  {"Ucet", "12"}, {"Mesic_zuctovani", 4}, {"Zapl1_datum", "5.3.2026"}, {"Zapl1_Kcs", 20.0}});
        test::book_row(books, 1, {{"Por_cislo", 1}, {"Rok", 2026}, {"Cfa", 100.0}, {"Fakturovano", 30.5}, {"Zbyva", 30.5},
                                  {"Ucet", "9876"}, {"Mesic_zuctovani", 7}, {"SU", 321}, {"AU", 1}, {"st", 2}});
        test::book_row(books, 1, {{"Por_cislo", 1}, {"Rok", 2025}, {"Cfa", 200.0}, {"Fakturovano", 40.0}, {"Zbyva", 40.0},
                                  {"Zapl1_datum", "1.4.2026"}, {"Zapl1_Kcs", 0.0}});
    }

    QStringList invoices(const ListingCriteria& c) {
        const std::optional<BookListing> listing = build_book_listing(books, ledger, c, ListingLayout::Short, 2026);
        EXPECT_TRUE(listing.has_value());
        QStringList found;
        const auto data = listing->sources.dataset("radky");
        for (bool more = data->first(); more; more = data->next()) found << data->value(2).toString();
        return found;
    }
};

} // namespace

TEST(BookListing, InputFaultsNameTheFieldToFix) {
    struct Case {
        std::function<void(ListingCriteria&)> set;
        const char* field;
    };
    for (const Case& c : {Case{[](ListingCriteria& x) { x.sort = {"3", "3", ""}; }, "sort1"},
                          Case{[](ListingCriteria& x) { x.sort = {"3", "", "3"}; }, "sort1"},
                          Case{[](ListingCriteria& x) { x.sort = {"", "4", "4"}; }, "sort1"},
                          Case{[](ListingCriteria& x) { x.order_from = "5"; }, "order_from"},
                          Case{[](ListingCriteria& x) { x.order_to = "9"; }, "order_to"},
                          Case{[](ListingCriteria& x) { x.paid_date_to = "010326"; }, "paid_date_from"}}) {
        ListingCriteria criteria;
        c.set(criteria);
        const auto fault = criteria_fault(criteria);
        ASSERT_TRUE(fault.has_value()) << c.field;
        EXPECT_EQ(fault->field, c.field);
    }
    EXPECT_FALSE(criteria_fault(ListingCriteria{}).has_value());
    EXPECT_TRUE(listing_date_valid("290224"));
    EXPECT_FALSE(listing_date_valid("290223"));
    EXPECT_FALSE(listing_date_valid("1.3.26"));
}

TEST(BookListing, RowsChosenAndSorted) {
    BookFirm f;
    ListingCriteria c;
    EXPECT_EQ(f.invoices(c), (QStringList{"200", "100", "300", "500"}));  // book, then year and order number
    c.sort = {"", "", ""};
    EXPECT_EQ(f.invoices(c), (QStringList{"300", "100", "200", "500"}));  // as copied: book by book
    c.sort = {"7", "", ""};
    EXPECT_EQ(f.invoices(c), (QStringList{"300", "500", "100", "200"}));
    c = {};
    c.year = "2026";
    EXPECT_EQ(f.invoices(c), (QStringList{"100", "300", "500"}));
    c = {};
    c.account = "12";
    EXPECT_EQ(f.invoices(c), (QStringList{"300", "500"}));
    c = {};
    c.month_to = "6";
    EXPECT_EQ(f.invoices(c), (QStringList{"200", "300", "500"}));
    c = {};
    c.which = 3;
    EXPECT_EQ(f.invoices(c), QStringList{"500"});
    c.which = 4;
    EXPECT_EQ(f.invoices(c), QStringList{"300"});
    c = {};
    c.paid_amount_from = "1";
    EXPECT_EQ(f.invoices(c), (QStringList{"200", "300"}));  // a dated slot of 0 passes the amount limit
    c.paid_date_from = "010326";
    c.paid_date_to = "310326";
    EXPECT_EQ(f.invoices(c), QStringList{"300"});
    c = {};
    c.delivered_from = "010326";
    EXPECT_EQ(f.invoices(c), QStringList{"500"});
    c = {};
    c.book = "2";
    EXPECT_EQ(f.invoices(c), QStringList{"500"});
    EXPECT_FALSE(build_book_listing(f.books, f.ledger, {}, ListingLayout::Full, 2026, [](qint64, qint64) { return false; }));
    EXPECT_EQ(f.books.tableNames().size(), 2);  // the work tables are gone
}

TEST(BookListing, HeadingTexts) {
    EXPECT_EQ(sort_text({"", "", ""}), "NETŘÍDĚNO");
    EXPECT_EQ(sort_text({"1", "2", "99"}), "TŘÍDĚNO:  číslo knihy  -  pořadové číslo");
    ListingCriteria c;
    EXPECT_EQ(restriction_text(c, listing_limits(c)), "BEZ  OMEZENÍ");
    c.year = "2024";
    c.month_to = "6";
    c.bank_code = "800";
    c.invoiced_from = "1234,5";
    c.which = 1;
    EXPECT_EQ(restriction_text(c, listing_limits(c)),
              "OMEZENÍ:  poř.č.rok 2024,  fakturováno 1234,5 až 999999999999,  kód banky 0800,  měsíc zúčt. 0 až "
              "6,  jen nezaplacené");
    c = {};
    c.year = "2024";
    c.order_from = "5";
    EXPECT_EQ(restriction_text(c, listing_limits(c)), "OMEZENÍ:  poř.č. 2024000005 až 2024999999");
}

TEST(BookListing, BothFormsPrintTheRowsAndTheirSums) {
    BookFirm f;
    // The text output writes a run of blanks as one.
    for (const ListingLayout layout : {ListingLayout::Full, ListingLayout::Short}) {
        const std::optional<BookListing> listing = build_book_listing(f.books, f.ledger, {}, layout, 2026);
        const auto lines = listing->sources.dataset("radky");
        lines->first();
        lines->next();  // 1 / 26 of book 1, posted on 321/1 at centre 2
        EXPECT_EQ(lines->value(listing_fields().indexOf("ucty")).toString(), "321/001 02");
        report::ReportDocument doc(book_listing_report(layout), listing->sources);
        const QString text = report::report_text(doc);
        for (const char* expected : {"KNIHA DOŠLÝCH FAKTUR", "Rok: 2026", "TŘÍDĚNO: číslo knihy - pořadové číslo",
                                     "BEZ OMEZENÍ", "1 / 25", "...", "Součet:", "80,50", "<<< konec tisku >>>",
                                     "Konec stránky: 1"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
        const bool full = layout == ListingLayout::Full;
        EXPECT_EQ(text.contains("úplná sestava"), full);
        EXPECT_EQ(text.contains("BLOKOVÁNO"), full);
        EXPECT_EQ(text.contains("Beta, Brno"), !full);
        EXPECT_EQ(text.contains("100,50"), full);  // the invoiced sum only on the full form
    }
}
