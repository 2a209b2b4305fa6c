#pragma once
#include <QString>

namespace morvel::ledger {

struct LedgerControlRecord;

// Nastav_Query_pro_saldo: the statement of the open-items window over the twenty open-item
// accounts (customers first, then suppliers). Accounts that are 0 match nothing.
QString Nastav_Query_pro_saldo(const LedgerControlRecord& control);

// where_pro_saldokontove_ucty: "(SU=311 OR SU=315)" over the VAT-followed open-item accounts,
// kind 0 both sides, 1 customers, 2 suppliers; "()" when none is set.
QString where_pro_saldokontove_ucty(const LedgerControlRecord& control, int kind);

} // namespace morvel::ledger
