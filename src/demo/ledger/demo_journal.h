#pragma once
#include <QString>

namespace morvel::demo {

// A first quarter of postings for the demonstration firm, so that its books have something to
// show: opening balances, cash, bank, invoices issued and received, wages. Nothing when the
// journal already holds rows.
void add_demo_journal(const QString& ledger_folder, int year);

} // namespace morvel::demo
