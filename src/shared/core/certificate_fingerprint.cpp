#include "shared/core/certificate_fingerprint.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace morvel {

namespace {

using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

QString fingerprint_of(X509* certificate) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (X509_digest(certificate, EVP_sha256(), digest, &length) != 1) return {};
    QStringList pairs;
    for (unsigned int i = 0; i < length; ++i) pairs << QStringLiteral("%1").arg(digest[i], 2, 16, QLatin1Char('0')).toUpper();
    return pairs.join(u':');
}

} // namespace

QStringList certificate_fingerprints(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(1 << 20);
    QStringList fingerprints;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())), &BIO_free);
    if (!bio) return {};
    while (X509* read = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        const Certificate certificate(read, &X509_free);
        fingerprints << fingerprint_of(certificate.get());
    }
    if (fingerprints.isEmpty()) {
        const auto* der = reinterpret_cast<const unsigned char*>(bytes.constData());
        if (X509* read = d2i_X509(nullptr, &der, long(bytes.size()))) {
            const Certificate certificate(read, &X509_free);
            fingerprints << fingerprint_of(certificate.get());
        }
    }
    fingerprints.removeAll(QString());
    return fingerprints;
}

} // namespace morvel
