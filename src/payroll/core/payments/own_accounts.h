#pragma once
#include "invoicing/core/tables/own_bank_accounts.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The firm's own accounts the invoicing program keeps, for paying from: those of one bank code,
// or all of them by bank code for -1.
struct OwnAccountsChoice {
    QList<invoicing::OwnBankAccount> accounts;
    QString refusal;  // why there is nothing to choose from; empty when there is
};
// `bank_text` names the bank in the refusal ("Komerční banky").
OwnAccountsChoice own_accounts_to_pay_from(store::Database& invoicing, int bank_code, const QString& bank_text);

} // namespace morvel::payroll
