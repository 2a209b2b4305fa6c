#pragma once
#include "payroll/core/control/bank_record.h"

#include <array>

namespace morvel {
class SecretStore;
}

namespace morvel::payroll {

// Rooms of a payee's parts as typed: account, bank code, variable, constant, specific symbol.
inline constexpr std::array<int, 5> payee_part_rooms{20, 4, 10, 4, 10};

// A payee as the record keeps it: each part trimmed and cut to its room; without an account the
// other parts mean nothing and are cleared.
BankPayee kept_payee(const BankPayee& typed);

// The remittances' payees of the firm's bank record; the rest of the record (with its key parts
// in the keyring) stays as it was. False when the key parts stayed in memory only.
bool save_remittance_payees(const QString& payroll_folder, const QString& firm, const std::array<BankPayee, 4>& payees,
                            SecretStore& secrets);

} // namespace morvel::payroll
