#pragma once
#include "ledger/core/saldo/partner_addresses.h"
#include "ledger/core/saldo/saldo_choice.h"
#include "ledger/core/saldo/saldo_print.h"

namespace morvel::ledger {

// "SOUPIS  DLUHŮ  A  POHLEDÁVEK" (TForm94): the work table in the order By_Tr14, one line per open
// invoice of a partner, the direction totals and the partner's net where it has both directions.
SaldoPrintLines debts_list_lines(const std::vector<SaldoRow>& rows, const PartnerAddresses& addresses,
                                 DateValue day, bool itemised);
report::Report debts_list_report();
// The title by the chosen range, and the account note when an account is given (else empty).
QString debts_list_title(Directions directions, DateValue day);
QString debts_list_account_note(const SaldoLimits& limits);

} // namespace morvel::ledger
