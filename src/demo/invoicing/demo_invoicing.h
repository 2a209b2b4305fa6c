#pragma once
#include <QString>

namespace morvel::demo {

// The demonstration firm's invoicing: the own bank account, catalogue items and the issued-invoice
// control record with bank details and the accounts of the rounding and advance lines, so that an
// invoice can be written at once (the customers are in the ledger's demonstration address book).
void fill_demo_invoicing(const QString& firm_folder, const QString& morvel_ini, const QString& install_root);

} // namespace morvel::demo
