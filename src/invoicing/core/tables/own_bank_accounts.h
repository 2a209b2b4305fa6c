#pragma once
#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// One row of Banka: an own bank account of the firm, printed on its invoices.
struct OwnBankAccount {
    qint64 id = 0;        // Pocitadlo
    QString countryCode;  // Kod_Statu, 4
    int bankCode = 0;     // Kod_banky
    QString account;      // Ucet, 20
    QString bank;         // Banka, 30: the bank's name in words

    // The bank code as the issued invoice takes it: four digits.
    QString bankCodeText() const;
};

// The rows in the order they were written.
QList<OwnBankAccount> read_own_bank_accounts(store::Database& invoicing_db);
// An empty row at the end; its Pocitadlo.
qint64 add_own_bank_account(store::Database& invoicing_db);
// Rewrites the row of `account.id`; texts longer than their field are cut.
void update_own_bank_account(store::Database& invoicing_db, const OwnBankAccount& account);
void remove_own_bank_account(store::Database& invoicing_db, qint64 id);

} // namespace morvel::invoicing
