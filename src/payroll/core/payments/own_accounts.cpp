#include "payroll/core/payments/own_accounts.h"

#include "platform/store/database.h"

#include <algorithm>

namespace morvel::payroll {

OwnAccountsChoice own_accounts_to_pay_from(store::Database& invoicing, int bank_code, const QString& bank_text) {
    OwnAccountsChoice choice;
    if (!invoicing.tableExists(QStringLiteral("Banka"))) {
        choice.refusal = QStringLiteral("V adresáři VURADUR nebyl nalezen soubor \"BANKA.DB\" - nelze vybírat.\n\n"
                                        "( Soubor vytvoříte v subsystému \"VURADUR\". )");
        return choice;
    }
    for (const invoicing::OwnBankAccount& a : invoicing::read_own_bank_accounts(invoicing))
        if (bank_code < 0 || a.bankCode == bank_code) choice.accounts << a;
    std::stable_sort(choice.accounts.begin(), choice.accounts.end(),
                     [](const invoicing::OwnBankAccount& a, const invoicing::OwnBankAccount& b) { return a.bankCode < b.bankCode; });
    if (choice.accounts.isEmpty())
        choice.refusal = bank_code < 0 ? QStringLiteral("Soubor \"BANKA.DB\" neobsahuje žádnou položku - nelze vybírat.")
                                       : QStringLiteral("Soubor \"BANKA.DB\" neobsahuje žádný účet vedený u %1.").arg(bank_text);
    return choice;
}

} // namespace morvel::payroll
