#pragma once
#include "ledger/core/entry/entry_document.h"
#include "platform/store/record.h"

#include <QList>
#include <functional>

namespace morvel::ledger {

// Picking a received invoice out of a book `Kniha<n>.db` into the journal entry ("Kniha přijatých
// faktur"). The book row gets its posted mark when the journal document is written, never at the
// pick: an invoice picked and then left unwritten stays among the unposted ones.

struct BookFilter {
    enum Shown { All, NotPosted, Posted };
    Shown shown = NotPosted;
    int order = 0; // index into book_order_names()
    QString order_number, invoice, amount, supplier; // blank: no condition
};
QStringList book_order_names();

// The rows of book `book` in the invoicing folder that pass the filter; the order-number filter
// holds for the accounting year only. Every filter value is bound. A missing book gives no rows.
QList<store::Record> book_rows(const QString& invoicing_folder, int book, const BookFilter& filter,
                               int accounting_year);

// acVybratExecute without the mark: the partner, address, bank and dates, and by the kind the
// line of a general document or the fields of a received invoice. `partner_dic` looks up the DIČ
// of an address-book partner. `actual_number`: "skutečné" (the invoice number), else "pořadové".
void pick_book_row(EntryDocument& doc, const store::Record& row, bool actual_number, int supplier_account,
                   const std::function<QString(int)>& partner_dic);

// The picked row waiting for its document to be written.
struct PickedBookRow {
    int book = 0;
    qint64 id = 0; // `Pocitadlo`; 0 when none
    bool any() const { return id > 0; }
};
// Sets `Mesic_zuctovani` and `Ucetni_doklad` of exactly that row; false when it is gone.
bool mark_book_row_posted(const QString& invoicing_folder, const PickedBookRow& row, int month, int document);

} // namespace morvel::ledger
