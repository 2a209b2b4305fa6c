/*
 * Checks the path from an entry into the invoicing program's book: whether the book is written at
 * all, which fields are faulty, which order number comes next, what row is stored and what a
 * general document hands over. Several tests start from complete_entry, either spoiling one field
 * of a copy or storing it whole. invoicing_folder names the folder and creates the table Kniha1
 * only when asked, so a test can meet a missing book first and add it later in the same folder.
 */
#include "journal_entry_fixture.h"
#include "ledger/core/entry/invoice_book.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// The invoicing folder of the fixture's firm with book 1 created as the invoicing program does.
QString invoicing_folder(const test::EntryFixture& f, bool with_book) {
    const QString folder = f.firm.moduleFolder(QStringLiteral("Vuradur"));
    // The Database is a temporary, so this connection ends with the statement, before a test opens
    // its own on the folder.
    if (with_book) store::Database(folder).createTable(received_invoice_book_def(1));
    return folder;
}

// Values are text as typed, except month, document and dates, so the row test can see the
// conversion: "1210,00" must arrive as 1210.0 and bank code "800" as 800.
BookEntry complete_entry() {
    BookEntry e;
    e.book = "1";
    e.order = "7";
    e.year = "2026";
    e.invoice = "2026015";
    e.variable = "2026015";
    e.amount = "1210,00";
    e.what_for = "oprava střechy";
    e.supplier = "1205";
    e.address = {"Stavby Novák s.r.o.", "Dlouhá 5", "", ""};
    e.bank_account = "123456789";
    e.bank_code = "800";
    e.constant = "0";
    e.su = "321";
    e.au = "0";
    e.st = "";
    e.month = 3;
    e.document = 41;
    e.delivered = DateValue::fromYmd(2026, 3, 15);
    e.due = DateValue::fromYmd(2026, 3, 25);
    return e;
}

} // namespace

TEST(JournalEntryBook, LinkModeDecidesWhetherTheBookIsWrittenToo) {
    int asked = 0;
    // Builds the question callback. yes is captured by value because the parameter is gone by the
    // time the callback runs, while asked stays one shared counter.
    const auto answer = [&](bool yes) {
        return [&asked, yes] {
            ++asked;
            return yes;
        };
    };
    // Modes 1, 2 and 4 get a callback that would answer the opposite of the expected result, so
    // using it by mistake would show; the counter must also stay at 0.
    EXPECT_FALSE(write_into_book_too(1, answer(true)));
    EXPECT_TRUE(write_into_book_too(2, answer(false)));
    EXPECT_FALSE(write_into_book_too(4, answer(true)));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(write_into_book_too(3, answer(true)));
    EXPECT_FALSE(write_into_book_too(3, answer(false)));
    EXPECT_EQ(asked, 2);
}

TEST(JournalEntryBook, BookEntryFaults) {
    struct Case {
        const char* name;
        std::function<void(BookEntry&)> spoil;
        QString fault;
    } const cases[] = {
        {"no book", [](BookEntry& e) { e.book.clear(); }, "Není zadané pořadové číslo knihy."},
        {"book 0", [](BookEntry& e) { e.book = "0"; }, "Pořadové číslo knihy musí být v intervalu 1 až 9."},
        {"order 0", [](BookEntry& e) { e.order = "0"; }, "Není zadané pořadové číslo položky."},
        {"no year", [](BookEntry& e) { e.year.clear(); }, "Není zadaný rok."},
        {"year 0", [](BookEntry& e) { e.year = "0"; }, "Chybně zadaný rok."},
        {"no account", [](BookEntry& e) { e.bank_account = " "; }, "Není zadaný bankovní účet."},
        {"bank code 0", [](BookEntry& e) { e.bank_code = "0"; }, "Není zadaný kód banky."},
        {"no symbol", [](BookEntry& e) { e.variable.clear(); }, "Není zadaný variabilní symbol."},
    };
    ASSERT_TRUE(book_entry_faults(complete_entry(), 2026).isEmpty());
    // Comparing the whole list shows that one spoilt field gives exactly one message. Empty and
    // zero are told apart for the book and the year, and an account of a single blank counts as
    // missing.
    for (const Case& c : cases) {
        BookEntry e = complete_entry();
        c.spoil(e);
        EXPECT_EQ(book_entry_faults(e, 2026), QStringList{c.fault}) << c.name;
    }
}

TEST(JournalEntryBook, OrderNumberFollowsTheLastRowOfTheBook) {
    test::EntryFixture f;
    BookEntry e = complete_entry();
    const QString folder = invoicing_folder(f, false);
    // The entry arrives with order 7 and year 2026, so without a book both must be cleared, not
    // left as they were.
    next_order_number(folder, e);
    EXPECT_TRUE(e.order.isEmpty() && e.year.isEmpty());
    invoicing_folder(f, true);
    next_order_number(folder, e);
    EXPECT_EQ(e.order, QStringLiteral("1"));
    EXPECT_EQ(e.year, QStringLiteral("0"));
    store::Database book(folder);
    book.insert("Kniha1", {{"Por_cislo", 12}, {"Rok", 2026}});
    book.insert("Kniha1", {{"Por_cislo", 4}, {"Rok", 2025}}); // appended last: the book's order
    next_order_number(folder, e);
    // The last row decides: 4 + 1 = 5 in 2025. Going by the highest order would give 13 and 2026.
    EXPECT_EQ(e.order, QStringLiteral("5"));
    EXPECT_EQ(e.year, QStringLiteral("2025"));
}

TEST(JournalEntryBook, RowIsWrittenIntoAnExistingBookAndAMissingOneIsNamed) {
    test::EntryFixture f;
    const QString folder = invoicing_folder(f, false);
    BookWrite out = write_book_row(folder, complete_entry());
    EXPECT_FALSE(out.written());
    EXPECT_EQ(out.message,
              QStringLiteral("Soubor \"KNIHA1.DB\" v adresáři \"%1\" nebyl nalezen.").arg(folder.toUpper()));

    invoicing_folder(f, true);
    out = write_book_row(folder, complete_entry());
    ASSERT_TRUE(out.written());
    store::Database book(folder);
    {
        store::Query q = book.query(
            "SELECT Por_cislo, Rok, Cfa, Fakturovano, Zbyva, Za_co, Dodavatel, Adr2, Ucet, Kod_banky, "
            "Variabilni, Konstantni, Mesic_zuctovani, Ucetni_doklad, SU, AU, st, Datum_splatnosti "
            "FROM Kniha1");
        ASSERT_TRUE(q.next());
        // Fakturovano and Zbyva both start at the full amount. An au of "0" and the empty st are
        // stored as null, while the constant symbol "0" stays 0.
        const QVariantList expected{
            7,    2026,       2026015.0,   1210.0,     1210.0,     "oprava střechy",
            1205, "Dlouhá 5", "123456789", 800,        "2026015",  0,
            3,    41,         321,         QVariant(), QVariant(), QDate(2026, 3, 25)};
        for (int i = 0; i < expected.size(); ++i)
            EXPECT_EQ(q.value(i), expected[i]) << i;
    } // the reading statement ends before another connection writes the book
    remove_book_row(folder, 1, out.row_id);
    EXPECT_EQ(book.scalar("SELECT COUNT(*) FROM Kniha1").toInt(), 0);
}

TEST(JournalEntryBook, EntryHandsTheSupplierLineOfAGeneralDocument) {
    test::EntryFixture f;
    EntryDocument doc = test::general_document();
    test::set_line(doc, 1, {"", "", "", "", "", "", "", "", "", "nájem"});
    test::set_line(doc, 2, {"1210", "518", "", "5", "8", "321", "5", "", "", "oprava"});
    doc.grid.at(2, col_invoice) = "77";
    doc.book_bank_code = 0;
    EXPECT_TRUE(document_for_book(doc, f.rules));
    const BookEntry e = book_entry_from(doc, f.rules);
    EXPECT_EQ(e.invoice, QStringLiteral("77"));
    EXPECT_EQ(e.variable, QStringLiteral("77"));
    EXPECT_EQ(e.amount, QStringLiteral("1210"));
    EXPECT_EQ(e.what_for, QStringLiteral("nájem"));
    EXPECT_EQ(e.su + "/" + e.au, QStringLiteral("321/5"));
    EXPECT_TRUE(e.bank_code.isEmpty());
    EXPECT_EQ(e.constant, QStringLiteral("0"));
    doc.grid.at(2, col_dal_su) = "211";
    EXPECT_FALSE(document_for_book(doc, f.rules));
}
