#pragma once
#include "ledger/core/entry/account_classes.h"
#include "ledger/core/entry/entry_document.h"
#include "ledger/core/posting/journal_row.h"

#include <QList>
#include <QVariantHash>

namespace morvel::ledger {

// The journal rows an entered document writes, in the order of writing: one row per posted side
// of each line, origin "ruční vstup", the VAT and control-statement data on the first row only,
// the DIČ on every row.

struct RowStamp {
    int batch = 0;
    int year = 0;
    DateValue written; // Datum_Zapisu
};

QList<JournalRow> general_document_rows(const EntryDocument& doc, const EntryRules& rules,
                                        const RowStamp& stamp);
QList<JournalRow> invoice_document_rows(const EntryDocument& doc, const EntryRules& rules,
                                        const RowStamp& stamp);
QList<JournalRow> document_rows(const EntryDocument& doc, const EntryRules& rules, const RowStamp& stamp);

} // namespace morvel::ledger
