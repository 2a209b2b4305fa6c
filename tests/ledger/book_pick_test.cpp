/*
 * Checks how rows of a received-invoice book are listed, copied into an entry document and marked
 * as posted, and how delivery notes are summed and carried into a posting grid. Invoice rows go in
 * through write_book_row, come back from book_rows as records, and one record is handed to
 * pick_book_row. Picking changes the document alone; the book row leaves the unposted list when
 * mark_book_row_posted is called with the row id that the write returned.
 */
#include "journal_entry_fixture.h"
#include "ledger/core/entry/book_pick.h"
#include "ledger/core/entry/delivery_notes.h"
#include "ledger/core/entry/invoice_book.h"
#include "ledger/core/tables/invoice_book_table.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::EntryFixture;

namespace {

// Creates book 2 in the fixture's module folder, so a test calls this before it writes or lists
// rows. No other book is created here, which the lookup of book 3 below relies on.
QString book_folder(const EntryFixture& f) {
    const QString folder = f.firm.moduleFolder(QStringLiteral("Vuradur"));
    store::Database(folder).createTable(received_invoice_book_def(2));
    return folder;
}

// The numbers are passed as texts, with a decimal comma in the amount. Month and document are left
// alone, so the row counts as unposted until a test fills them.
BookEntry received(const QString& order, const QString& invoice, const QString& amount, const QString& supplier) {
    BookEntry e;
    e.book = "2";
    e.order = order;
    e.year = "2026";
    e.invoice = invoice;
    e.variable = invoice;
    e.amount = amount;
    e.supplier = supplier;
    e.address = {"Stavby Novák s.r.o.", "Dlouhá 5", "Brno", ""};
    e.bank_account = "123456789";
    e.bank_code = "800";
    e.constant = "0";
    e.su = "321";
    e.delivered = DateValue::fromYmd(2026, 3, 15);
    e.due = DateValue::fromYmd(2026, 3, 25);
    return e; // month 0: written by the invoicing program, not posted yet
}

// Reduces the rows to their order numbers in list order, so one comparison checks both which rows
// came back and how they are sorted.
QList<int> orders(const QList<store::Record>& rows) {
    QList<int> out;
    for (const store::Record& r : rows)
        out << r.integer("Por_cislo");
    return out;
}

} // namespace

TEST(BookPick, FiltersAreBoundAndTheListShowsByPostedMark) {
    EntryFixture f;
    const QString folder = book_folder(f);
    write_book_row(folder, received("1", "5001", "1210,5", "15"));
    write_book_row(folder, received("2", "5002", "300", "16"));
    BookEntry posted = received("3", "5003", "300", "15");
    posted.month = 2;
    posted.document = 40;
    write_book_row(folder, posted);

    BookFilter filter;
    // A default filter lists unposted rows, so row 3, with month 2 and document 40, is left out.
    EXPECT_EQ(orders(book_rows(folder, 2, filter, 2026)), QList<int>({1, 2}));
    filter.shown = BookFilter::Posted;
    EXPECT_EQ(orders(book_rows(folder, 2, filter, 2026)), QList<int>({3}));
    filter.shown = BookFilter::All;
    // Conditions add up: amount 300 leaves rows 2 and 3, and supplier 15 on top of it leaves row
    // 3, since row 1 of the same supplier has 1210,5.
    filter.amount = "300";
    EXPECT_EQ(orders(book_rows(folder, 2, filter, 2026)), QList<int>({2, 3}));
    filter.supplier = "15";
    EXPECT_EQ(orders(book_rows(folder, 2, filter, 2026)), QList<int>({3}));
    filter = {};
    filter.shown = BookFilter::All;
    // The whole text is compared as one invoice number and matches none. Pasted into the SQL, its
    // second condition would be true for each row and the list would not be empty.
    filter.invoice = "5001) or (1=1";
    EXPECT_TRUE(book_rows(folder, 2, filter, 2026).isEmpty());
    filter.invoice.clear();
    filter.order_number = "2";
    EXPECT_EQ(orders(book_rows(folder, 2, filter, 2026)), QList<int>({2}));
    // The year limits the list too: order 2 exists, but in 2026.
    EXPECT_EQ(orders(book_rows(folder, 2, filter, 2025)), QList<int>());
    // A book number outside 1-9 never becomes part of a table name.
    EXPECT_ANY_THROW(book_rows(folder, 10, {}, 2026));
    // Number 3 is within the range but its table was not created; that gives an empty list, not an
    // exception.
    EXPECT_TRUE(book_rows(folder, 3, {}, 2026).isEmpty());
}

TEST(BookPick, ReceivedInvoiceWrittenThroughTheBookIsPickedBackAndMarkedWhenWritten) {
    EntryFixture f;
    const QString folder = book_folder(f);
    const qint64 id = write_book_row(folder, received("7", "2026015", "1210,5", "15")).row_id;
    write_book_row(folder, received("8", "2026016", "50", "0"));
    const QList<store::Record> rows = book_rows(folder, 2, {}, 2026);
    ASSERT_EQ(rows.size(), 2);

    EntryDocument invoice = test::general_document();
    invoice.kind = DocumentKind::Received;
    // The lookup turns the partner number into the tax number, so supplier 15 becomes CZ15. For a
    // received invoice the row fills the invoice, VAT and open item fields, with account and bank
    // code joined as 123456789/800.
    pick_book_row(invoice, rows[0], true, 321, [](int partner) { return QStringLiteral("CZ%1").arg(partner); });
    EXPECT_EQ(invoice.invoice.invoice_number, QStringLiteral("2026015"));
    EXPECT_EQ(invoice.invoice.final_amount, QStringLiteral("1210,5"));
    EXPECT_EQ(invoice.invoice.partner_su, QStringLiteral("321"));
    EXPECT_EQ(invoice.open_items.partner, QStringLiteral("15"));
    EXPECT_EQ(invoice.vat.dic, QStringLiteral("CZ15"));
    EXPECT_EQ(invoice.vat.bank, QStringLiteral("123456789/800"));
    EXPECT_EQ(invoice.open_items.address[2], QStringLiteral("Brno"));
    EXPECT_EQ(invoice.open_items.issue_date, DateValue::fromYmd(2026, 3, 15));
    EXPECT_EQ(invoice.open_items.due_date, DateValue::fromYmd(2026, 3, 25));

    // Picked but not written: still among the unposted.
    EXPECT_EQ(book_rows(folder, 2, {}, 2026).size(), 2);
    // The row is addressed by book number and row id. The values 3 and 41 land in Mesic_zuctovani
    // and Ucetni_doklad, which moves the row from the unposted to the posted list.
    EXPECT_TRUE(mark_book_row_posted(folder, {2, id}, 3, 41));
    const QList<store::Record> left = book_rows(folder, 2, {}, 2026);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].integer("Por_cislo"), 8);
    BookFilter posted;
    posted.shown = BookFilter::Posted;
    const store::Record marked = book_rows(folder, 2, posted, 2026).first();
    EXPECT_EQ(marked.integer("Mesic_zuctovani"), 3);
    EXPECT_EQ(marked.integer("Ucetni_doklad"), 41);

    // A row removed meanwhile marks nothing else.
    store::Database(folder).exec("DELETE FROM Kniha2 WHERE Pocitadlo = ?", {left[0].value("Pocitadlo")});
    // The id no longer exists, so the call returns false, and the count below shows that document
    // 42 reached no row.
    EXPECT_FALSE(mark_book_row_posted(folder, {2, left[0].value("Pocitadlo").toLongLong()}, 3, 42));
    EXPECT_EQ(store::Database(folder).scalar("SELECT COUNT(*) FROM Kniha2 WHERE Ucetni_doklad = 42").toInt(), 0);
}

TEST(BookPick, GeneralDocumentGetsTheFirstFreeLineOrLineThirty) {
    EntryFixture f;
    const QString folder = book_folder(f);
    write_book_row(folder, received("7", "2026015", "300", "0"));
    const store::Record row = book_rows(folder, 2, {}, 2026).first();
    EntryDocument doc = test::general_document();
    doc.open_items.partner = "99";
    doc.vat.dic = "CZ1";
    doc.grid.at(1, col_amount) = "10";
    doc.grid.at(2, col_text) = "x";
    // With false the invoice column gets the order number 7; the later call with true puts the
    // invoice number 2026015 there. Supplier 0 stands for no partner: the old 99 is cleared, while
    // the tax number already in the document stays.
    pick_book_row(doc, row, false, 321, {});
    EXPECT_EQ(doc.grid.at(3, col_amount), QStringLiteral("300"));
    EXPECT_EQ(doc.grid.at(3, col_dal_su), QStringLiteral("321"));
    EXPECT_EQ(doc.grid.at(3, col_text), QStringLiteral("Stavby Novák s.r.o."));
    EXPECT_EQ(doc.grid.at(3, col_invoice), QStringLiteral("7")); // "pořadové"
    EXPECT_TRUE(doc.open_items.partner.isEmpty());              // supplier 0
    EXPECT_EQ(doc.vat.dic, QStringLiteral("CZ1"));

    for (int line = 1; line <= 29; ++line)
        doc.grid.at(line, col_nj2) = "1";
    pick_book_row(doc, row, true, 321, {});
    EXPECT_EQ(doc.grid.at(30, col_invoice), QStringLiteral("2026015"));
}

TEST(DeliveryNotes, ItemsOfOneNoteTheListOfNotesAndTheTransfer) {
    EntryFixture f;
    const QString stock = f.firm.moduleFolder(QStringLiteral("Zudodo"));
    store::Database db(stock);
    store::TableBuilder b(QStringLiteral("Pohyby"));
    b.autoInc("Pocitadlo").number("dod_list").number("Celkem_Kc").text("Nazev", 30);
    db.createTable(b.build());
    // Note 125 gets two items worth 100 + 50,5 = 150,5. The item with note number 0 belongs to no
    // note, so six rows give four notes, listed in ascending order from 37 to 126.
    for (auto [note, value] : {std::pair{125.0, 100.0}, {125.0, 50.5}, {124.0, 7.0}, {126.0, 9.0}, {0.0, 1.0}, {37.0, 2.0}})
        db.insert("Pohyby", {{"dod_list", note}, {"Celkem_Kc", value}, {"Nazev", "zboží"}});
    EXPECT_EQ(delivery_note_items(stock, 125).size(), 2);
    EXPECT_DOUBLE_EQ(delivery_note_total(stock, 125), 150.5);
    EXPECT_DOUBLE_EQ(delivery_note_total(stock, 500), 0);
    const QList<DeliveryNote> notes = delivery_notes(stock);
    ASSERT_EQ(notes.size(), 4);
    EXPECT_EQ(notes[0].number, 37);
    EXPECT_EQ(notes[3].items, 1);
    EXPECT_EQ(notes[2].items, 2);
    EXPECT_DOUBLE_EQ(notes[2].value, 150.5);

    PostingGrid grid;
    grid.at(1, col_amount) = "5";
    grid.at(2, col_dal_su) = "321";
    EXPECT_EQ(put_delivery_value(grid, 150.5, 119), 3);
    EXPECT_EQ(grid.at(3, col_amount), QStringLiteral("150,5"));
    EXPECT_EQ(grid.at(3, col_md_su), QStringLiteral("119"));
    for (int line = 1; line <= 20; ++line)
        grid.at(line, col_md_su) = "501";
    // The copy is taken after the lines are filled, to show that a call which finds no free line
    // returns 0 and leaves the cells as they were.
    const PostingGrid before = grid;
    EXPECT_EQ(put_delivery_value(grid, 1, 119), 0);
    EXPECT_EQ(grid.cells, before.cells);
}
