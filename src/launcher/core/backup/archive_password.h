#pragma once
#include "shared/core/keyring_secrets.h"

#include <QString>

#include <functional>
#include <optional>

namespace morvel::launcher {

// The password of the backup archives. It lives in the desktop keyring, never in Morvel.ini, and
// there is no built-in one: when none is kept, the first backup asks for a new one twice, keeps it
// in the keyring (or, where no keyring answers, in memory for the rest of the run) and says so.
class ArchivePassword {
public:
    // Asks with the given prompt; nothing when the user cancelled.
    using Question = std::function<std::optional<QString>(const QString& prompt)>;

    explicit ArchivePassword(Question ask, QString service = QStringLiteral("Morvel"));

    struct ForBackup {
        std::optional<QString> password;  // nothing: no backup
        QString message;                  // why not, or where a newly set password is kept
    };
    ForBackup for_backup();
    // The password as far as it is known without asking (for the settings window).
    std::optional<QString> known();
    // Keeps a new password; false when no keyring took it (then it is kept in memory only).
    bool store(const QString& password);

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
