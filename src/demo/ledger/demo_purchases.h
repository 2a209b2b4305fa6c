#pragma once
#include <QString>

namespace morvel::demo {

// The suppliers' invoices behind what the registers received: each asset placed or raised in the
// year debits acquisition (042) in its month, as the placing then releases it, and the month's
// purchases of the store debit the acquisition accounts (111, 131) that its receipts credit, one
// invoice per account and VAT rate. Once: nothing when the journal holds the first of them.
void add_demo_purchase_invoices(const QString& firm_folder, int year);

} // namespace morvel::demo
