/*
 * Exercises the book of received invoices beneath its windows: checking typed texts, storing and
 * rereading rows, copying, supplier lookup and filtering. A record travels as RecordTexts through
 * record_faults and record_values into save_book_row, and comes back through read_book_row and
 * record_texts. Cases that need a store create an InvoicingInstall first and open the database in
 * its folder. The book's table must exist before it is used, which ensure_book sees to, directly
 * or through the book_row helper.
 */
#include "invoicing/core/received/book_filter.h"
#include "invoicing/core/received/received_record.h"
#include "invoicing_install.h"
#include "ledger/core/entry/open_items.h"
#include "received_book_fixture.h"
#include "shared/core/action_error.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

// A record without faults for the year 2026. Cases change one field of it, so a fault that appears
// comes from that change.
RecordTexts complete_record() {
    RecordTexts t;
    t.order = "1";
    t.year = "2026";
    t.invoice = "20260117";
    t.amount = "12100,00";
    t.what_for = "osivo";
    t.supplier = "12";
    t.address = {"Osiva Haná a.s.", "Polní 3", "", "Prostějov"};
    t.account = "123456789";
    t.bank_code = "0800";
    t.variable = "20260117";
    t.constant = "308";
    return t;
}

} // namespace

TEST(ReceivedRecord, ChecksListEveryFaultInOrder) {
    // With the current year 2026, 2027 is refused. Slot 1 has a date with a two-digit year and no
    // amount, which gives two messages; slot 2 has an amount and no date, which gives one. The
    // blank supplier number raises nothing.
    RecordTexts t;
    t.year = "2027";
    t.slot_dates[0] = "1.2.24";
    t.slot_amounts[1] = "100";
    EXPECT_EQ(record_faults(t, 2026),
              (QStringList{"(1) Není zadané pořadové číslo.", "(1) Chybně zadaný rok.", "(1) Není zadané číslo faktury.",
                           "(1) Není zadaná fakturovaná částka.", "(1) Není zadaná adresa.",
                           "(1) Není zadaný bankovní účet.", "(1) Není zadaný kód banky.",
                           "(1) Není zadaný variabilní symbol.", "(1) Není zadaný konstantní symbol.",
                           "(2) Chybně zadané datum       u úhrady č.1.",
                           "(2) Chybná kombinace \"datum-Kč\"       u úhrady č.1.",
                           "(2) Chybná kombinace \"datum-Kč\"       u úhrady č.2."}));
    EXPECT_TRUE(record_faults(complete_record(), 2026).isEmpty());
}

TEST(ReceivedRecord, YearsAndSlotDates) {
    RecordTexts t = complete_record();
    t.year = "1992";
    EXPECT_EQ(record_faults(t, 2026), QStringList{"(1) Chybně zadaný rok."});
    struct Case {
        const char* date;
        bool valid;
    };
    // For 2026 the last accepted day is 31.12.2027, the end of the following year. The day must
    // exist in the calendar, so 29 February passes in 2024 and fails in 2023, and the year needs
    // four digits. A blank date is valid because a slot may be unused.
    for (const Case& c : {Case{"1.2.2024", true}, Case{"1.2.24", false}, Case{"29.2.2024", true}, Case{"29.2.2023", false},
                          Case{"31.12.2027", true}, Case{"1.1.2028", false}, Case{"31.4.2026", false}, Case{"1.x.2026", false},
                          Case{"", true}})
        EXPECT_EQ(slot_date_valid(c.date, 2026), c.valid) << c.date;
}

TEST(ReceivedRecord, SlotCombinationsAndTheSlotPaymentOrdersEmptied) {
    struct Case {
        const char *date, *amount;
        bool fault;
    };
    // A slot the payment orders emptied (no date, amount 0) is free, as the book's rule has it.
    for (const Case& c : {Case{"1.3.2026", "0", false}, Case{"", "50", true}, Case{"", "0", false},
                          Case{"", "0,00", false}, Case{"1.3.2026", "", true}, Case{"1.3.2026", "100", false}}) {
        // A date needs some amount text, and 0 is enough; an amount other than zero needs a date.
        // Each case starts from a fresh record, so only the third slot can cause the fault.
        RecordTexts t = complete_record();
        t.slot_dates[2] = c.date;
        t.slot_amounts[2] = c.amount;
        EXPECT_EQ(!record_faults(t, 2026).isEmpty(), c.fault) << c.date << " / " << c.amount;
    }
}

TEST(ReceivedRecord, RemainderCutsToHallersAfterAThousandth) {
    // In binary, 1000 - 999.99 can fall just short of 0.01, and cutting it straight to hundredths
    // would lose the haller; the thousandth prevents that. A difference of -0.004 still vanishes,
    // while an overpayment stays negative.
    EXPECT_DOUBLE_EQ(book_remainder(1000, {333.33, 333.33, 333.33, 0, 0}), 0.01);
    EXPECT_DOUBLE_EQ(book_remainder(100, {100.004, 0, 0, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(book_remainder(100, {150, 0, 0, 0, 0}), -50);
    EXPECT_DOUBLE_EQ(book_remainder(8956.6, {0.1, 0.1, 0.1, 0.1, 0.1}), 8956.1);
}

TEST(ReceivedRecord, EnteredAndPaidInFivePayments) {
    test::InvoicingInstall install;
    store::Database db(install.invoicingFolder());
    ensure_book(db, 1);
    // An empty book offers order 1 and year 0. Once a row is stored, the same call gives the next
    // order and that row's year, as checked below.
    const OrderNumber first = next_order_number(db, 1);
    EXPECT_EQ(first.order, 1);
    EXPECT_EQ(first.year, 0);

    RecordTexts t = complete_record();
    const DateValue delivered = DateValue::fromYmd(2026, 12, 25);
    // Id 0 adds a new row and returns its id; later saves pass that id and rewrite the row. The
    // due date is ten days on, so 25.12.2026 runs over into 4.1.2027.
    const qint64 id = save_book_row(db, 1, 0, record_values(t, delivered, ledger::due_date_after(delivered), false));
    store::Record row = read_book_row(db, 1, id);
    EXPECT_DOUBLE_EQ(row.number("Zbyva"), 12100);
    EXPECT_EQ(row.date("Datum_splatnosti"), DateValue::fromYmd(2027, 1, 4));
    // An unused payment slot is stored as null, not as zero.
    EXPECT_TRUE(row.isNull("Zapl1_Kcs"));

    t = record_texts(row);
    EXPECT_EQ(t.amount, "12100,00");
    const char* paid[] = {"2000", "2000,50", "3000", "4000", "1099,49"};
    // Each save adds one slot to those already filled. Together they pay 2000 + 2000,50 + 3000 +
    // 4000 + 1099,49 = 12099,99, which leaves one haller of 12100.
    for (int k = 0; k < 5; ++k) {
        t.slot_dates[k] = QStringLiteral("%1.3.2026").arg(k + 1);
        t.slot_amounts[k] = paid[k];
        save_book_row(db, 1, id, record_values(t, delivered, ledger::due_date_after(delivered), true));
        row = read_book_row(db, 1, id);
    }
    EXPECT_DOUBLE_EQ(row.number("Zbyva"), 0.01);
    EXPECT_EQ(row.text("Zapl5_datum"), "5.3.2026");
    EXPECT_TRUE(row.logical("blok"));
    EXPECT_EQ(next_order_number(db, 1).order, 2);
    EXPECT_EQ(next_order_number(db, 1).year, 2026);

    // Another row with the same supplier and symbol is flagged; the row itself is not.
    EXPECT_FALSE(duplicate_variable(db, 1, id, t));
    EXPECT_TRUE(duplicate_variable(db, 1, 0, t));
    t.supplier = "13";
    EXPECT_FALSE(duplicate_variable(db, 1, 0, t));

    // A row another program deleted is not written again.
    delete_book_row(db, 1, id);
    // The save must fail, not fall back to adding a row; the count of 0 confirms that nothing came
    // back.
    EXPECT_THROW(save_book_row(db, 1, id, record_values(t, delivered, delivered, false)), ActionError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Kniha1").toInt(), 0);
}

TEST(ReceivedRecord, CopyTakesTheInvoiceButNotItsPaymentsNorSupplierZero) {
    test::InvoicingInstall install;
    store::Database db(install.invoicingFolder());
    const qint64 id = test::book_row(db, 1, {{"Por_cislo", 4}, {"Rok", 2025}, {"Cfa", 77.0}, {"Fakturovano", 10.0},
                                             {"Dodavatel", 0}, {"Zapl1_datum", "1.1.2026"}, {"Zapl1_Kcs", 10.0},
                                             {"Mesic_zuctovani", 3}, {"Adr1", "Dodavatel"}});
    // The copy gets the next order, 4 + 1 = 5. A stored supplier 0 means none and becomes blank,
    // and the posting month is left out along with the payments.
    const RecordTexts copy = copied_record(read_book_row(db, 1, id), next_order_number(db, 1));
    EXPECT_EQ(copy.order, "5");
    EXPECT_EQ(copy.year, "2025");
    EXPECT_EQ(copy.invoice, "77");
    EXPECT_EQ(copy.supplier, "");
    EXPECT_EQ(copy.slot_dates[0], "");
    EXPECT_EQ(copy.month, "");
    EXPECT_EQ(copy.address[0], "Dodavatel");
}

TEST(ReceivedRecord, SupplierFromTheAddressBook) {
    test::InvoicingInstall install;
    store::Database ledger(install.firm.ledgerFolder());
    ledger.exec("INSERT INTO Adresy (Cislo, Radek1, Radek4, Bankovni_ucet, Kod_banky) VALUES (12, 'Osiva', 'Prostějov', "
                "'999', 100)");
    RecordTexts t;
    t.account = "111";
    t.bank_code = "800";
    apply_supplier(t, find_supplier(ledger, 12));
    EXPECT_EQ(t.address[0], "Osiva");
    EXPECT_EQ(t.account, "111");  // an account already given stays
    // Only the account is cleared, yet the bank code changes from 800 to 100 as well: a blank
    // account lets both be filled from the address book.
    t.account.clear();
    apply_supplier(t, find_supplier(ledger, 12));
    EXPECT_EQ(t.account, "999");
    EXPECT_EQ(t.bank_code, "100");
    // A number that is not found clears the address and the account instead of leaving the
    // previous supplier's details standing.
    apply_supplier(t, find_supplier(ledger, 99));
    EXPECT_EQ(t.address[0], "");
    EXPECT_EQ(t.account, "");
}

TEST(BookFilter, FiltersAndOrders) {
    test::InvoicingInstall install;
    store::Database db(install.invoicingFolder());
    test::book_row(db, 1, {{"Por_cislo", 3}, {"Rok", 2025}, {"Cfa", 30.0}, {"Fakturovano", 1234.5}, {"Zbyva", 0.004}});
    test::book_row(db, 1, {{"Por_cislo", 3}, {"Rok", 2026}, {"Cfa", 10.0}, {"Fakturovano", 50.0}, {"Zbyva", 50.0},
                           {"blok", true}, {"Mesic_zuctovani", 2}});
    test::book_row(db, 1, {{"Por_cislo", 1}, {"Rok", 2026}, {"Cfa", 20.0}, {"Fakturovano", 70.0}, {"Zbyva", 70.0},
                           {"blok", false}});
    // Rows are recognised by their invoice number: 30 is the paid one from 2025, 10 the blocked
    // and posted one, 20 the plain unpaid one. The default order is year, then order number.
    const auto invoices = [&](const BookFilter& f) {
        QList<int> found;
        for (const store::Record& r : read_book(db, 1, f, 2026)) found << int(r.number("Cfa"));
        return found;
    };
    BookFilter f;
    EXPECT_EQ(invoices(f), (QList<int>{30, 20, 10}));
    f.sort = BookSort::Invoice;
    EXPECT_EQ(invoices(f), (QList<int>{10, 20, 30}));
    f.amount = "1234,5";
    EXPECT_EQ(invoices(f), QList<int>{30});
    f = {};
    // Two rows have order 3, but the search by order keeps to the year 2026 passed in. The amount
    // search above had no such limit and found the row from 2025.
    f.order = "3";
    EXPECT_EQ(invoices(f), QList<int>{10});
    struct Case {
        PaymentChoice payment;
        QList<int> found;
    };
    // A remainder of 0.004 is less than a haller, so that row counts as paid.
    for (const Case& c : {Case{PaymentChoice::UnpaidAll, {20, 10}}, Case{PaymentChoice::UnpaidUnblocked, {20}},
                          Case{PaymentChoice::UnpaidBlocked, {10}}, Case{PaymentChoice::Paid, {30}}}) {
        f = {};
        f.payment = c.payment;
        EXPECT_EQ(invoices(f), c.found) << int(c.payment);
    }
    // Posted means that Mesic_zuctovani is filled, which here is true of invoice 10 alone.
    f = {};
    f.posted = PostedChoice::Posted;
    EXPECT_EQ(invoices(f), QList<int>{10});
    f.posted = PostedChoice::Unposted;
    EXPECT_EQ(invoices(f), (QList<int>{30, 20}));
}
