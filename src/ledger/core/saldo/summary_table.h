#pragma once
#include "ledger/core/saldo/partner_addresses.h"
#include "ledger/core/work_table.h"

#include <memory>

namespace morvel::ledger {

// The browse's "Sumární" page: one row per invoice of the open-item work table (direction,
// partner and invoice number, so that an issued and a received invoice of one partner with the
// same number stay apart), with the partner's name, company number and seat from the address
// book, the invoiced and unpaid amounts in whole crowns and the latest dates.
store::TableDef summary_table_def();
std::unique_ptr<WorkTable> build_summary_table(store::Database& db, const QString& open_item_table,
                                               const PartnerAddresses& addresses);
// The seat: address lines 2-4, the non-empty ones joined by ", ".
QString seat_of(const PartnerAddress& address);

} // namespace morvel::ledger
