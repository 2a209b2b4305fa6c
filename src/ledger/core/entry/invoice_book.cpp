#include "ledger/core/entry/invoice_book.h"

#include "ledger/core/entry/entry_text_rules.h"
#include "ledger/core/entry/open_items.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <QDir>

namespace morvel::ledger {

namespace {

QVariant number_or_null(const QString& text) {
    return je_udaj(text) ? QVariant(cell_integer(text)) : QVariant();
}

} // namespace

bool write_into_book_too(int link_mode, const std::function<bool()>& ask) {
    if (link_mode == 2) return true;
    if (link_mode == 3) return ask();
    return false;
}

bool document_for_book(const EntryDocument& doc, const EntryRules& rules) {
    if (doc.kind == DocumentKind::Received) return true;
    return doc.kind == DocumentKind::General && invoice_line(doc.grid, rules) > 0;
}

BookEntry book_entry_from(const EntryDocument& doc, const EntryRules& rules) {
    BookEntry e;
    const bool received = doc.kind == DocumentKind::Received;
    const int line = received ? 0 : invoice_line(doc.grid, rules);
    e.invoice = received ? doc.invoice.invoice_number : doc.grid.at(line, col_invoice);
    e.variable = e.invoice;
    e.delivered = doc.header.event_date;
    e.due = doc.open_items.due_date;
    e.amount = received ? format_fixed_comma(0, 2, cell_number(doc.invoice.final_amount))
                        : doc.grid.at(line, col_amount);
    e.what_for = received ? doc.invoice.distribution[1].text : doc.grid.at(1, col_text);
    e.supplier = doc.open_items.partner;
    e.address = doc.open_items.address;
    e.bank_account = doc.book_bank_account;
    e.bank_code = doc.book_bank_code ? QString::number(doc.book_bank_code) : QString();
    e.constant = QStringLiteral("0");
    e.su = received ? doc.invoice.partner_su : doc.grid.at(line, col_dal_su);
    e.au = received ? doc.invoice.partner_au : doc.grid.at(line, col_dal_au);
    e.st = received ? doc.invoice.partner_st : doc.grid.at(line, col_dal_st);
    e.month = doc.header.month;
    e.document = cell_integer(doc.header.document);
    return e;
}

void next_order_number(const QString& invoicing_folder, BookEntry& entry) {
    const int book = entry.book.trimmed().toInt();
    store::Database db(invoicing_folder);
    if (!is_book_number(book) || !db.tableExists(book_table_name(book))) {
        entry.order.clear();
        entry.year.clear();
        return;
    }
    store::Query q = db.query(QStringLiteral("SELECT Por_cislo, Rok FROM %1 ORDER BY Pocitadlo DESC LIMIT 1")
                                  .arg(book_table_name(book)));
    const bool any = q.next();
    entry.order = QString::number(any ? q.value(0).toInt() + 1 : 1);
    entry.year = QString::number(any ? q.value(1).toInt() : 0);
}

QStringList book_entry_faults(const BookEntry& e, int accounting_year) {
    QStringList faults;
    const QString book = e.book.trimmed();
    if (book.isEmpty())
        faults << QStringLiteral("Není zadané pořadové číslo knihy.");
    else if (book.toInt() < 1 || book.toInt() > 9)
        faults << book_number_fault();
    if (e.order.trimmed().isEmpty() || e.order.trimmed().toInt() == 0)
        faults << QStringLiteral("Není zadané pořadové číslo položky.");
    if (e.year.trimmed().isEmpty())
        faults << QStringLiteral("Není zadaný rok.");
    else if (e.year.trimmed().toInt() != accounting_year)
        faults << QStringLiteral("Chybně zadaný rok.");
    if (e.bank_account.trimmed().isEmpty()) faults << QStringLiteral("Není zadaný bankovní účet.");
    if (e.bank_code.trimmed().isEmpty() || e.bank_code.trimmed().toInt() == 0)
        faults << QStringLiteral("Není zadaný kód banky.");
    if (e.variable.trimmed().isEmpty()) faults << QStringLiteral("Není zadaný variabilní symbol.");
    return faults;
}

BookWrite write_book_row(const QString& invoicing_folder, const BookEntry& e) {
    const int book = e.book.trimmed().toInt();
    store::Database db(invoicing_folder);
    BookWrite out;
    if (!is_book_number(book)) {
        out.message = book_number_fault();
        return out;
    }
    if (!db.tableExists(book_table_name(book))) {
        out.message = QStringLiteral("Soubor \"KNIHA%1.DB\" v adresáři \"%2\" nebyl nalezen.")
                          .arg(book)
                          .arg(QDir::toNativeSeparators(invoicing_folder).toUpper());
        return out;
    }
    const double amount = cell_number(e.amount);
    const QVariantHash row{
        {"Por_cislo", cell_integer(e.order)},
        {"Rok", cell_integer(e.year)},
        {"Cfa", cell_number(e.invoice)},
        {"Datum_doruceni", e.delivered.isNull() ? QVariant() : QVariant(e.delivered.date())},
        {"Datum_splatnosti", e.due.isNull() ? QVariant() : QVariant(e.due.date())},
        {"Fakturovano", amount},
        {"Zbyva", amount},
        {"Za_co", e.what_for},
        {"Dodavatel", cell_integer(e.supplier)},
        {"Adr1", e.address[0]},
        {"Adr2", e.address[1]},
        {"Adr3", e.address[2]},
        {"Adr4", e.address[3]},
        {"Ucet", e.bank_account},
        {"Kod_banky", cell_integer(e.bank_code)},
        {"Variabilni", e.variable},
        {"Konstantni", cell_integer(e.constant)},
        {"specificky", e.specific},
        {"Mesic_zuctovani", e.month},
        {"Ucetni_doklad", e.document},
        {"SU", cell_integer(e.su)},
        {"AU", number_or_null(e.au)},
        {"st", number_or_null(e.st)},
        {"blok", e.blocked},
    };
    db.transaction([&] { out.row_id = db.insert(book_table_name(book), row); }, {book_table_name(book)});
    return out;
}

void remove_book_row(const QString& invoicing_folder, int book, qint64 row_id) {
    if (!is_book_number(book)) return;
    store::Database db(invoicing_folder);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Pocitadlo = ?").arg(book_table_name(book)), {row_id});
}

} // namespace morvel::ledger
