#pragma once
#include "ledger/core/entry/account_classes.h"
#include "ledger/core/entry/entry_document.h"
#include "ledger/core/tables/invoice_book_table.h"

#include <functional>

namespace morvel::ledger {

// The journal entry writes a posted received invoice into one of the received-invoice books too.

// Zapsat_take_do_knihy_faktur: link mode 2 yes, 3 asks, 1 and 4 no.
bool write_into_book_too(int link_mode, const std::function<bool()>& ask);
inline QString book_question_text() {
    return QStringLiteral("Chcete údaje zapsat též do knihy došlých faktur?");
}
// Whether the document is one the book question is asked for: a received invoice, or a general
// document with a line that has an amount and credits a supplier account.
bool document_for_book(const EntryDocument& doc, const EntryRules& rules);

// The fields of the book entry ("Zápis do knihy faktur").
struct BookEntry {
    QString book; // "Kniha", 1..9
    QString order, year;
    QString what_for; // "Za co"
    QString invoice;
    QString amount;
    DateValue delivered, due;
    QString supplier;
    std::array<QString, 4> address;
    QString bank_account, bank_code, variable, constant, specific;
    QString su, au, st;   // the invoice's account
    int month = 0;        // of the entry
    int document = 0;     // the entry's document number
    bool blocked = false; // "Blokovat pro úhradu"
};

// What the entry hands to the book entry.
BookEntry book_entry_from(const EntryDocument& doc, const EntryRules& rules);
// Najdi_poradove_cislo: the last row's order number + 1 and its year; 1 and 0 for an empty book;
// both empty when the book does not exist.
void next_order_number(const QString& invoicing_folder, BookEntry& entry);
// Proved_uplnou_kontrolu, in order; empty when the entry may be written.
QStringList book_entry_faults(const BookEntry& entry, int accounting_year);

struct BookWrite {
    QString message; // for the user when nothing was written
    qint64 row_id = 0;
    bool written() const { return row_id > 0; }
};
// Zapis_vetu_do_knihy_faktur: appends the row, or says that the book file is missing.
BookWrite write_book_row(const QString& invoicing_folder, const BookEntry& entry);
// Takes a row written for a document back out when the journal refused the document.
void remove_book_row(const QString& invoicing_folder, int book, qint64 row_id);

} // namespace morvel::ledger
