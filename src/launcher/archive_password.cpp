#include "launcher/archive_password.h"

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
    return read.answer == KeyringAnswer::Found ? read.secret : shipped_default();
}

std::optional<QString> ArchivePassword::for_backup() {
    if (auto password = known()) return password;
    std::optional<QString> answer = ask_ ? ask_() : std::nullopt;
    if (!answer || answer->isEmpty()) return std::nullopt;
    in_memory_ = answer;
    return answer;
}

bool ArchivePassword::store(const QString& password) {
    in_memory_ = password;
    if (keyring_missing_) return false;
    const bool stored = write_keyring_secret(service_, kKey, password);
    if (!stored) keyring_missing_ = true;
    return stored;
}

} // namespace morvel::launcher
