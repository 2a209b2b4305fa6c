#include "launcher/sign_in_questions.h"

#include <QInputDialog>
#include <QLineEdit>

namespace morvel::launcher {

namespace {
std::optional<QString> ask(const QString& title, const QString& prompt, QLineEdit::EchoMode echo) {
    bool ok = false;
    const QString answer = QInputDialog::getText(nullptr, title, prompt, echo, QString(), &ok);
    if (!ok) return std::nullopt;
    return answer;
}
} // namespace

std::optional<QString> ask_user_name() {
    return ask(QStringLiteral("Přístup do programu"), QStringLiteral("Zadej jméno"), QLineEdit::Normal);
}

std::optional<QString> ask_user_password(const QString& user) {
    return ask(QStringLiteral("Přístup do programu"), QStringLiteral("Zadej heslo uživatele %1").arg(user),
               QLineEdit::Password);
}

std::optional<QString> ask_archive_password() {
    return ask(QStringLiteral("Zálohování dat"),
               QStringLiteral("Heslo záloh není v klíčence uloženo. Zadej heslo, kterým se zálohy zašifrují:"),
               QLineEdit::Password);
}

} // namespace morvel::launcher
