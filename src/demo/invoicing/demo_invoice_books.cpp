/*
 * Gives the demonstration firm its first book of received invoices and the settings its payment
 * orders are written with. The settings come first and go to a record file in the invoicing
 * folder; the invoices then go to a database table in the same folder. The two steps have guards
 * of their own, so a folder that holds one of them still gets the other. The year passed in sets
 * the dates, while the invoice numbers are fixed.
 */
#include "demo/invoicing/demo_invoice_books.h"

#include "demo/ledger/demo_addresses.h"
#include "invoicing/core/control/book_order_record.h"
#include "invoicing/core/received/received_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/private_files.h"
#include "platform/store/database.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace morvel::demo {

namespace {

// A posted_month of 0 means not posted, and document is then ignored. An empty paid_on means no
// payment order; it must not be null, since its first character is read.
struct DemoInvoice {
    int month, day;
    double invoice, amount;
    const char* what_for;
    const char *name, *street, *town;
    const char* account;
    int bank, posted_month, document;
    const char* paid_on;  // payment order, "dd.mm." of the year as the book writes its dates
    double paid;
    bool blocked;
};

// The first three rows repeat documents 103, 305 and 306 of the demonstration journal, so amount,
// month and document have to be changed in both places.
const DemoInvoice kInvoices[] = {
    {1, 18, 2026001, 18600.00, "osivo jarní ječmen", "Osiva Haná a.s.", "Polní 3", "796 01 Prostějov", "1234562", 800, 1,
     103, "14.02.", 18600.00, false},
    {3, 10, 2026002, 7260.00, "nafta", "Agropetrol s.r.o.", "Nádražní 12", "586 01 Jihlava", "7788990012", 100, 3, 305,
     "", 0, false},
    {3, 25, 2026003, 3630.00, "oprava traktoru", "Servis Zetor Novák", "Dílenská 8", "664 42 Modřice", "55667785", 2010, 3,
     306, "28.03.", 1000.00, false},
    {4, 2, 2026004, 1210.00, "poštovné", "Česká pošta, s.p.", "Politických vězňů 909/4", "225 99 Praha 1", "3711",
     2700, 0, 0, "", 0, true},
};

// The payment orders pay from book 1, and the bank files go to the folder "Banka" beside the books.
void add_demo_payment_settings(const QString& invoicing_folder) {
    const QString path = invoicing::book_order_record_path(invoicing_folder);
    // An existing record is left whole, so settings changed since then survive another run.
    if (QFileInfo::exists(path)) return;
    const QString folder = QDir(invoicing_folder).filePath(QStringLiteral("Banka"));
    require_private_folder(folder);
    invoicing::BookOrderRecord r;
    r.books[0] = true;
    r.payer_account = QStringLiteral("1928374653");
    r.payer_bank_code = QStringLiteral("0100");
    r.payer_bank_name = QStringLiteral("Komerční banka");
    r.payer_bank_branch = QStringLiteral("Praha 1");
    // Cut after decoding, so that 20 counts characters and not bytes: the firm's name becomes
    // "Demonstrační firma s".
    r.organisation = QString::fromUtf8(demo_firm_address().name).left(20);
    for (invoicing::BankFileSettings* s : {&r.kb, &r.csob, &r.cs, &r.bank_0600, &r.bank_6800, &r.bank_5500, &r.waldviertler})
        *s = {QStringLiteral("1928374653"), folder};
    r.kb_branch = QStringLiteral("1");
    r.kb_station = QStringLiteral("1");
    r.kb_client = QStringLiteral("1");
    r.last_output = 4;  // Česká spořitelna
    // Kept relative to the firm, which is built under another name and may be copied.
    invoicing::save_book_order_record(invoicing_folder, r);
}

} // namespace

void add_demo_invoice_books(const QString& invoicing_folder, int year) {
    add_demo_payment_settings(invoicing_folder);
    store::Database db(invoicing_folder);
    // The table itself is the mark that the book was set up: even an empty one stops the filling,
    // so this test has to come before ensure_book.
    if (db.tableExists(ledger::book_table_name(1))) return;
    invoicing::ensure_book(db, 1);
    int order = 0;
    db.transaction([&] {
        for (const DemoInvoice& i : kInvoices) {
            const QDate delivered(year, i.month, i.day);
            // The invoice number is a double and goes through qint64 for the variable symbol:
            // 2026001 gives "2026001", where QString::number on the double would give "2.026e+06".
            QVariantHash row{{"Por_cislo", ++order},
                             {"Rok", year},
                             {"Cfa", i.invoice},
                             {"Datum_doruceni", delivered},
                             {"Datum_splatnosti", delivered.addDays(14)},
                             {"Fakturovano", i.amount},
                             {"Zbyva", invoicing::book_remainder(i.amount, {i.paid, 0, 0, 0, 0})},
                             {"Za_co", QString::fromUtf8(i.what_for)},
                             {"Adr1", QString::fromUtf8(i.name)},
                             {"Adr2", QString::fromUtf8(i.street)},
                             {"Adr4", QString::fromUtf8(i.town)},
                             {"Ucet", QString::fromLatin1(i.account)},
                             {"Kod_banky", i.bank},
                             {"Variabilni", QString::number(qint64(i.invoice))},
                             {"Konstantni", 308},
                             {"blok", i.blocked}};
            if (i.posted_month > 0) {
                row.insert("Mesic_zuctovani", i.posted_month);
                row.insert("Ucetni_doklad", i.document);
                row.insert("SU", 321);
            }
            // The payment date is stored as text, unlike the delivery date: "14.02." and the year
            // 2026 give "14.02.2026".
            if (*i.paid_on) {
                row.insert("Zapl1_datum", QString::fromLatin1(i.paid_on) + QString::number(year));
                row.insert("Zapl1_Kcs", i.paid);
            }
            db.insert(ledger::book_table_name(1), row);
        }
    }, {ledger::book_table_name(1)});
}

} // namespace morvel::demo
