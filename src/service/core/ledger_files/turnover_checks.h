#pragma once
#include "ledger/core/run_progress.h"

#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The read-only checks of code-list entries that the journal never uses (TForm17, TForm18,
// TForm48); every journal row counts whatever its period or amounts.
struct UnusedEntries {
    QStringList entries;  // the first list
    QStringList centres;  // "Střediska bez obratu"
};

// Accounts of `Osnova` without rows, and permitted cost centres of used accounts without rows.
UnusedEntries accounts_without_turnover(store::Database& ledger, const ledger::RunProgress& progress = {});
// Outputs of `Vykony` without cost or revenue rows (accounts 500-699), and their permitted cost
// centres (St1-St10 and Stod-Stdo) without such rows.
UnusedEntries outputs_without_turnover(store::Database& ledger, const ledger::RunProgress& progress = {});
// Partners (number above 0) of the address book that no journal row names.
QStringList addresses_without_movement(store::Database& ledger, const ledger::RunProgress& progress = {});

QString accounts_count_text(int count);   // "Počet záznamů <n>"
QString outputs_count_text(int count);    // "Počet záznamů: <n>"
QString addresses_count_text(int count);  // "Nalezeno <n> záznamů bez pohybu."

} // namespace morvel::service
