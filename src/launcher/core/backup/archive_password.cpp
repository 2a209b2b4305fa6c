#include "launcher/core/backup/archive_password.h"

namespace morvel::launcher {

namespace {
const QString kKey = QStringLiteral("heslo_zaloh");
} // namespace

ArchivePassword::ArchivePassword(Question ask, QString service) : ask_(std::move(ask)), service_(std::move(service)) {}

std::optional<QString> ArchivePassword::known() {
    if (in_memory_) return in_memory_;
    if (keyring_missing_) return std::nullopt;
    const KeyringRead read = read_keyring_secret(service_, kKey);
    if (read.answer == KeyringAnswer::Unavailable) {
        keyring_missing_ = true;
        return std::nullopt;
    }
    if (read.answer != KeyringAnswer::Found || read.secret.isEmpty()) return std::nullopt;
    return read.secret;
}

ArchivePassword::ForBackup ArchivePassword::for_backup() {
    if (auto password = known()) return {password, {}};
    const auto ask = [this](const QString& prompt) { return ask_ ? ask_(prompt) : std::nullopt; };
    const std::optional<QString> first =
        ask(QStringLiteral("Heslo záloh zatím není nastaveno. Zadejte heslo, kterým se zálohy zašifrují:"));
    if (!first || first->isEmpty()) return {std::nullopt, QStringLiteral("Bez hesla záloh nelze zálohovat.")};
    const std::optional<QString> second = ask(QStringLiteral("Zadejte heslo záloh znovu:"));
    if (!second) return {std::nullopt, QStringLiteral("Bez hesla záloh nelze zálohovat.")};
    if (*second != *first)
        return {std::nullopt, QStringLiteral("Hesla se neshodují, heslo záloh se nenastavilo a záloha neproběhla.")};
    if (store(*first)) return {first, QStringLiteral("Heslo záloh je uloženo v klíčence systému.")};
    return {first, QStringLiteral("Heslo záloh nelze uložit do klíčenky, platí jen do ukončení programu. "
                                  "Bez něj zálohy nelze otevřít – uschovejte si ho.")};
}

bool ArchivePassword::store(const QString& password) {
    in_memory_ = password;
    if (keyring_missing_) return false;
    const bool stored = write_keyring_secret(service_, kKey, password);
    if (!stored) keyring_missing_ = true;
    return stored;
}

} // namespace morvel::launcher
