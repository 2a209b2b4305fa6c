#pragma once
#include "ledger/core/firm/main_ledger_folder.h"

#include <QString>

namespace morvel::payroll {

// Where the ledger is, as every posting module finds it.
using ledger::main_ledger_folder;
using ledger::ledger_elsewhere;
using ledger::main_ledger_files_fault;
using ledger::copy_main_ledger_control;

// The message that stops the firm opening when rid_ucet.idx, uctovano.db, vykony.db or Adresy.db
// is missing from this computer's ledger folder; empty when all are there.
QString local_ledger_files_fault(const QString& ledger_folder);
// The posting windows' label of where the ledger is kept.
QString ledger_place_label(const QString& local_ledger_folder, const QString& main_folder, bool machinery);

} // namespace morvel::payroll
