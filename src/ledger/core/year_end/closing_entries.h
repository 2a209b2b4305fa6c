#pragma once
#include "ledger/core/posting/journal_row.h"
#include "ledger/core/year_end/account_changes.h"
#include "ledger/core/year_end/year_end_protocol.h"

#include <QDate>
#include <QDateTime>
#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct LedgerControlRecord;

struct ClosingInput {
    QDate opening_date;  // "Datum počátečních stavů": date and year of every opening row
    AccountChanges changes;
    ProtocolOptions options;
    QDateTime written;  // `Datum_Zapisu` of the opening rows
};

// The next year's opening state computed from a year's journal.
struct ClosingEntries {
    QList<JournalRow> rows;  // opening balances, carried open items and the result, in order
    QList<ProtocolEntry> protocol;
    double result = 0;  // debit - credit of the result accounts
};

// The 25-character key of an open item: account, cost centre, partner and invoice number.
QString open_item_key(int su, int au, int st, int partner, double invoice);

// Closes the journal of `ledger_db` (every year and month in it): the opening balance of every
// balance account with its counter row on 701 (491), the rows of every open item still unpaid
// with their own period and a counter row each, and the year's result on 431; rows whose text
// holds "(X)" count nowhere in the open items. Reads the journal in one pass.
ClosingEntries close_journal(store::Database& ledger_db, const LedgerControlRecord& control, const ClosingInput& input);

} // namespace morvel::ledger
