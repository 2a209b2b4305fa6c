#pragma once
#include <QHash>
#include <QString>

#include <optional>

namespace morvel {

// Secrets the programs keep go into the desktop keyring, never into files or logs. Access has a
// time limit, so a desktop without a keyring does not hold a program.
enum class KeyringAnswer { Found, NotFound, Unavailable };
struct KeyringRead {
    KeyringAnswer answer = KeyringAnswer::Unavailable;
    QString secret;
};
KeyringRead read_keyring_secret(const QString& service, const QString& key, int timeout_ms = 5000);
bool write_keyring_secret(const QString& service, const QString& key, const QString& secret,
                          int timeout_ms = 5000);

// Named secrets of one service: in the keyring where one answers, otherwise in memory for the rest
// of the run (the keyring is not asked again once it failed to answer).
class SecretStore {
public:
    explicit SecretStore(QString service = QStringLiteral("Morvel"), int timeout_ms = 5000);

    // The secret, or nothing when neither the keyring nor this run knows it.
    std::optional<QString> read(const QString& key);
    // Keeps the secret; false when it is kept in memory only.
    bool write(const QString& key, const QString& secret);
    bool keyring_missing() const { return keyring_missing_; }

private:
    QString service_;
    int timeout_ms_;
    bool keyring_missing_ = false;
    QHash<QString, QString> in_memory_;
};

// The program's one store: a secret typed where no keyring answers is then asked for once a run,
// not at every window that needs it.
SecretStore& run_secrets();

} // namespace morvel
