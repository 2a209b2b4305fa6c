#include "launcher/windows/password_setup.h"

#include "launcher/core/users/user_restriction.h"

#include <QInputDialog>
#include <QMessageBox>

namespace morvel::launcher {

int set_password_interactively(const QString& ini_path, const QString& user) {
    const QString title = QStringLiteral("Heslo uživatele");
    const std::optional<QString> key = accepted_user_key(ini_path, user);
    if (!key) {
        QMessageBox::warning(nullptr, title, QStringLiteral("Uživatel %1 není v oddílu [Omezeni] souboru Morvel.ini.")
                                                 .arg(user));
        return 1;
    }
    bool ok = false;
    const QString prompt =
        QStringLiteral("Nové heslo uživatele %1 (prázdné = bez hesla):\n\n%2").arg(*key, restriction_notice());
    const QString first = QInputDialog::getText(nullptr, title, prompt, QLineEdit::Password, QString(), &ok);
    if (!ok) return 1;
    const QString second = QInputDialog::getText(nullptr, title, QStringLiteral("Heslo znovu:"), QLineEdit::Password,
                                                 QString(), &ok);
    if (!ok) return 1;
    if (first != second) {
        QMessageBox::warning(nullptr, title, QStringLiteral("Hesla se neshodují, nic nebylo změněno."));
        return 1;
    }
    set_user_password(ini_path, *key, first);
    QMessageBox::information(nullptr, title, QStringLiteral("Heslo bylo uloženo."));
    return 0;
}

} // namespace morvel::launcher
