#pragma once
#include "invoicing/core/control/issued_invoice_record.h"
#include "invoicing/core/posting/posting_sheet.h"
#include "ledger/core/entry/account_classes.h"
#include "ledger/core/posting/journal_row.h"

#include <QList>
#include <QPair>
#include <functional>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

inline const QString invoice_posting_origin = QStringLiteral("FA zboží a služeb");

// What the posting takes from the issued invoice.
struct InvoiceParty {
    QString dic;
    int customer = 0;
    std::array<QString, 4> address;
    DateValue taxableSupply;
    DateValue issued;
    DateValue due;
};

// The provisional rows of a checked sheet: for each line with an amount or natural units, a
// debit row and a credit row for the sides that have an account. Empty cells of columns 1-9 take
// "0" first, as the dialog shows them afterwards. The VAT panel goes with the first row only.
QList<ledger::JournalRow> provisional_rows(PostingSheet& sheet, const ledger::EntryRules& rules,
                                           const InvoiceParty& invoice, int year, DateValue now,
                                           const QString& origin = invoice_posting_origin);

// Work that lands in the same transaction as the provisional rows, over table files of another
// folder (the stock issue of the invoice being posted).
struct LinkedWork {
    QList<QPair<QString, QString>> tables;  // table name, its file
    std::function<void(store::Database&)> work;
};

// Appends `rows` to the provisional journal of the invoicing folder, created when missing: all
// of them or none, together with `also`. Returns their `Pocitadlo` in order; throws StoreError,
// FileError or what `also` throws.
QList<qint64> append_provisional_rows(const QString& invoicing_folder, const QList<ledger::JournalRow>& rows,
                                      const LinkedWork& also = {});

// The accounts of lines 1-6, each cut to three characters, as the control record keeps them.
PostingTemplate posting_template_of(const PostingSheet& sheet);

// After a save: amounts, calculation and natural units of every line, invoice numbers from line
// 4 on, and with "clear from line 4" also the accounts and texts from line 4 on.
void clear_after_save(PostingSheet& sheet);

} // namespace morvel::invoicing
