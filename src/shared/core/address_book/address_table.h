#pragma once
#include "platform/store/field_def.h"

namespace morvel {
namespace store {
class Database;
}

// The address book Adresy.db of the ledger folder: partners under their number Cislo, the
// firm's own address under -1. Every program that keeps the address book reads this layout.
store::TableDef address_table_def();

// Creates the table in the folder when it is missing, so that the address book opens on any
// firm folder.
void ensure_address_table(store::Database& db);

inline const QString address_table = QStringLiteral("Adresy");

} // namespace morvel
