#pragma once
#include "ledger/core/run_progress.h"
#include "ledger/core/saldo/saldo_choice.h"
#include "ledger/core/work_table.h"

#include <memory>

namespace morvel::ledger {

// The open-item work table "SA<n>" of one saldokonto run, with its seventeen orders
// (By_Tr1 … By_Tr17) for the browse and the prints. A run builds none of them: the prints sort by
// an order's fields as they read, the browse builds an order when it first shows it.
store::TableDef open_item_table_def();
// Builds the order `index` ("By_Tr3") of the work table `table` unless it has it.
void ensure_open_item_order(store::Database& db, const QString& table, const QString& index);

// The rows of the output: the wanted rows, less settled invoices, matched pairs and settled
// partners as the output and its filter ask, in the journal order. Kcs of a payment is negated
// for the current-state browse only.
std::vector<SaldoRow> select_open_items(std::vector<SaldoRow> rows, const SaldoChoice& choice);

// One run: reads the journal, selects and writes the work table. Nothing (and no table) when
// "Přerušit" stopped it; progress is told every 25th journal row.
std::unique_ptr<WorkTable> build_open_item_table(store::Database& db, const LedgerControlRecord& control,
                                                 const SaldoChoice& choice, const RunProgress& progress = {});

// The work table's value of Kcs for a row of this output.
double open_item_kcs(const SaldoRow& row, SaldoOutput output);

} // namespace morvel::ledger
