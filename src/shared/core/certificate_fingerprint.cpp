#include "shared/core/certificate_fingerprint.h"

#include <QFile>
#include <QStringList>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace morvel {

std::optional<QString> certificate_fingerprint(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.read(1 << 20);
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())), &BIO_free);
    if (!bio) return std::nullopt;
    X509* read = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
    if (!read) {
        const auto* der = reinterpret_cast<const unsigned char*>(bytes.constData());
        read = d2i_X509(nullptr, &der, long(bytes.size()));
    }
    if (!read) return std::nullopt;
    std::unique_ptr<X509, decltype(&X509_free)> certificate(read, &X509_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (X509_digest(certificate.get(), EVP_sha256(), digest, &length) != 1) return std::nullopt;
    QStringList pairs;
    for (unsigned int i = 0; i < length; ++i) pairs << QStringLiteral("%1").arg(digest[i], 2, 16, QLatin1Char('0')).toUpper();
    return pairs.join(u':');
}

} // namespace morvel
