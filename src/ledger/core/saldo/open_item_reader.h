#pragma once
#include "ledger/core/saldo/saldo_row.h"

namespace morvel::ledger {

// The rows of an open-item work table in the order of one of its orders ("By_Tr1"), built or not;
// Kcs is read into `amount` as the table holds it.
std::vector<SaldoRow> read_open_items(store::Database& db, const QString& table, const QString& index);

} // namespace morvel::ledger
