#include "shared/core/bank_files/account_check.h"

#include "platform/file_error.h"
#include "shared/core/bank_accounts.h"

#include <QStringList>

namespace morvel::bank_files {

void refuse_failing_accounts(const QString& payer_account, const QList<PaymentOrderLine>& lines) {
    QStringList failing;
    if (!is_valid_account_number(payer_account))
        failing << QStringLiteral("účet plátce %1").arg(payer_account.trimmed());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PaymentOrderLine& line = lines.at(i);
        if (line.hellers == 0 || is_valid_account_number(line.account)) continue;
        const QString payee = line.payee_text.trimmed();
        failing << QStringLiteral("%1: %2/%3")
                       .arg(payee.isEmpty() ? QStringLiteral("řádek %1").arg(i + 1) : payee, line.account.trimmed(),
                            line.bank_code.trimmed());
    }
    if (failing.isEmpty()) return;
    throw FileError(QStringLiteral("Soubor pro banku nebyl vytvořen. Tyto účty nemají platné kontrolní číslice, "
                                   "banka by platby odmítla:\n") +
                    failing.join(QLatin1Char('\n')));
}

} // namespace morvel::bank_files
