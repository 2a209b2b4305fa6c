#include "shared/core/typed_account_check.h"

#include "shared/core/bank_accounts.h"
#include "shared/core/user_dialogs.h"

namespace morvel {

QString failing_account_question(const QString& account, const QString& field) {
    const QString typed = account.trimmed();
    if (typed.isEmpty() || is_valid_account_number(typed)) return {};
    return QStringLiteral("Číslo účtu %1 nemá platné kontrolní číslice.\nPole: %2\n\nPonechat je přesto?")
        .arg(typed, field);
}

bool typed_account_kept(const QString& account, const QString& field) {
    const QString question = failing_account_question(account, field);
    return question.isEmpty() || ask_yes_no(question, QStringLiteral("Kontrola čísla účtu"));
}

} // namespace morvel
