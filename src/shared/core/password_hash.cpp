#include "shared/core/password_hash.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace morvel {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kHashBytes = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray secret = password.toUtf8();
    QByteArray key(kHashBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                     iterations, EVP_sha256(), kHashBytes,
                                     reinterpret_cast<unsigned char*>(key.data()));
    return ok == 1 ? key : QByteArray();
}

} // namespace

QString hash_password(const QString& password, int iterations) {
    QByteArray salt(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), int(salt.size())) != 1) return {};
    const QByteArray key = derive(password, salt, iterations);
    if (key.isEmpty()) return {};
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(key.toBase64())}
        .join(QLatin1Char('$'));
}

namespace {

struct StoredHash {
    int iterations = 0;
    QByteArray salt, expected;
};

std::optional<StoredHash> parse(const QString& stored_hash) {
    const QStringList parts = stored_hash.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme) return std::nullopt;
    bool ok = false;
    StoredHash h;
    h.iterations = parts[1].toInt(&ok);
    if (!ok || h.iterations < 1 || h.iterations > 10000000) return std::nullopt;
    h.salt = QByteArray::fromBase64(parts[2].toLatin1());
    h.expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (h.salt.isEmpty() || h.expected.size() != kHashBytes) return std::nullopt;
    return h;
}

} // namespace

bool is_password_hash(const QString& stored_hash) {
    return parse(stored_hash).has_value();
}

bool verify_password(const QString& stored_hash, const QString& password) {
    const std::optional<StoredHash> h = parse(stored_hash);
    if (!h) return false;
    const QByteArray& expected = h->expected;
    const QByteArray key = derive(password, h->salt, h->iterations);
    return key.size() == kHashBytes && CRYPTO_memcmp(key.constData(), expected.constData(), kHashBytes) == 0;
}

} // namespace morvel
