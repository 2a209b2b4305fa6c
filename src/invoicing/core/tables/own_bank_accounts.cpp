#include "invoicing/core/tables/own_bank_accounts.h"

#include "platform/store/database.h"
#include "shared/core/text_format.h"

namespace morvel::invoicing {

QString OwnBankAccount::bankCodeText() const { return zero_pad(bankCode, 4); }

QList<OwnBankAccount> read_own_bank_accounts(store::Database& invoicing_db) {
    QList<OwnBankAccount> accounts;
    store::Query q = invoicing_db.query(
        QStringLiteral("SELECT Pocitadlo, Kod_Statu, Kod_banky, Ucet, Banka FROM Banka ORDER BY Pocitadlo"));
    while (q.next())
        accounts.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                         q.value(4).toString()});
    return accounts;
}

qint64 add_own_bank_account(store::Database& invoicing_db) {
    return invoicing_db.insert(QStringLiteral("Banka"), {{QStringLiteral("Kod_banky"), 0}});
}

void update_own_bank_account(store::Database& invoicing_db, const OwnBankAccount& account) {
    invoicing_db.exec(QStringLiteral("UPDATE Banka SET Kod_Statu = ?, Kod_banky = ?, Ucet = ?, Banka = ? WHERE Pocitadlo = ?"),
                      {account.countryCode.left(4), account.bankCode, account.account.left(20), account.bank.left(30),
                       account.id});
}

void remove_own_bank_account(store::Database& invoicing_db, qint64 id) {
    invoicing_db.exec(QStringLiteral("DELETE FROM Banka WHERE Pocitadlo = ?"), {id});
}

} // namespace morvel::invoicing
