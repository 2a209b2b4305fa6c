#include "launcher/windows/sign_in_questions.h"

#include "launcher/core/users/user_restriction.h"

#include <QInputDialog>
#include <QLineEdit>

namespace morvel::launcher {

namespace {
std::optional<QString> ask(const QString& title, const QString& prompt, QLineEdit::EchoMode echo) {
    QInputDialog box;
    box.setObjectName(QStringLiteral("InputQuery"));
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextEchoMode(echo);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

QString with_notice(const QString& prompt) {
    return prompt + QStringLiteral("\n\n") + restriction_notice();
}
} // namespace

std::optional<QString> ask_user_name() {
    return ask(QStringLiteral("Přístup do programu"), with_notice(QStringLiteral("Zadej jméno")), QLineEdit::Normal);
}

std::optional<QString> ask_user_password(const QString& user) {
    return ask(QStringLiteral("Přístup do programu"), with_notice(QStringLiteral("Zadej heslo uživatele %1").arg(user)),
               QLineEdit::Password);
}

std::optional<QString> ask_archive_password(const QString& prompt) {
    return ask(QStringLiteral("Zálohování dat"), prompt, QLineEdit::Password);
}

} // namespace morvel::launcher
