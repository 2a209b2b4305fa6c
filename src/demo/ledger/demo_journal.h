#pragma once
#include "ledger/core/posting/journal_posting.h"

#include <QDate>
#include <QString>

namespace morvel::demo {

// A first quarter of postings for the demonstration firm, so that its books have something to
// show: opening balances, cash, bank, invoices issued and received, an operating loan, employee 1's
// first wage advance, a quarter of VAT documents. Nothing when the journal already holds rows.
void add_demo_journal(const QString& ledger_folder, int year);

// Makes a journal row an open item of the saldokonto: the partner (with its tax number from the
// demonstration address book) and the invoice number; an invoice (`due_days` > 0) also gets its
// issue and due dates, a payment none.
void mark_open_item(ledger::JournalRow& row, int partner, double invoice, const QDate& issued, int due_days);

// Posts rows typed by hand into the year's journal as one batch of balanced documents.
void post_manual_rows(store::Database& db, const QList<ledger::JournalRow>& rows, int year);

} // namespace morvel::demo
