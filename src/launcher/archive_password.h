#pragma once
#include "shared/core/keyring_secrets.h"

#include <QString>

#include <functional>
#include <optional>

namespace morvel::launcher {

// The password of the backup archives. It lives in the desktop keyring, never in Morvel.ini;
// a keyring without the entry gives the shipped default. Where no keyring answers, the user is
// asked when a backup needs it and the answer is kept in memory for the rest of the run.
class ArchivePassword {
public:
    using Question = std::function<std::optional<QString>()>;

    explicit ArchivePassword(Question ask, QString service = QStringLiteral("Morvel"));

    // The password for a backup run; nothing when the user cancelled the question.
    std::optional<QString> for_backup();
    // The password as far as it is known without asking (for the settings window).
    std::optional<QString> known();
    // Keeps a new password; false when no keyring took it (then it is kept in memory only).
    bool store(const QString& password);

    static QString shipped_default() { return QStringLiteral("tulbex"); }

private:
    Question ask_;
    QString service_;
    std::optional<QString> in_memory_;
    bool keyring_missing_ = false;
};

// The keyring calls of the shared core, under the names the launcher has always used.
using morvel::KeyringAnswer;
using morvel::KeyringRead;
using morvel::read_keyring_secret;
using morvel::write_keyring_secret;

} // namespace morvel::launcher
