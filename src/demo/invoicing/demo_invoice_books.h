#pragma once
#include <QString>

namespace morvel::demo {

// Book 1 of received invoices for the demonstration firm, matching the journal's supplier
// invoices: one paid, one open, one with a payment order the ledger has not seen yet, one not
// posted and blocked. Nothing when the book exists.
void add_demo_invoice_books(const QString& invoicing_folder, int year);

} // namespace morvel::demo
