#pragma once
#include <QString>

namespace morvel::demo {

// The demonstration firm's store: the ledger files the stock program needs, the stock tables
// and control record, material groups, movement types, about fifty cards with their opening
// state and a month of purchases, own production and issues valued as the stock program values them. Throws on a file or table fault.
void fill_demo_store(const QString& firm_folder, int year, const QString& install_root);

} // namespace morvel::demo
