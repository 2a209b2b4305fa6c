#include "payroll/core/payments/remittance_payees.h"

namespace morvel::payroll {

BankPayee kept_payee(const BankPayee& typed) {
    const auto part = [](const QString& text, int room) { return text.trimmed().left(room); };
    const QString account = part(typed.account, payee_part_rooms[0]);
    if (account.isEmpty()) return {};
    return {account, part(typed.bank_code, payee_part_rooms[1]), part(typed.variable, payee_part_rooms[2]),
            part(typed.constant, payee_part_rooms[3]), part(typed.specific, payee_part_rooms[4])};
}

bool save_remittance_payees(const QString& payroll_folder, const QString& firm, const std::array<BankPayee, 4>& payees,
                            SecretStore& secrets) {
    const BankKeyParts keys(secrets, firm);
    BankRecord record = BankRecord::load_or_defaults(bank_record_path(payroll_folder));
    keys.fill(record);  // key parts are written back whole, so they are read first
    for (std::size_t i = 0; i < payees.size(); ++i) record.payees[i] = kept_payee(payees[i]);
    return save_bank_record(payroll_folder, record, keys);
}

} // namespace morvel::payroll
