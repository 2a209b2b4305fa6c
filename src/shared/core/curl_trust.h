#pragma once
#include <QByteArray>

#include <curl/curl.h>

namespace morvel {

// Where a certificate file is named, only its certificates vouch for the server: left beside
// them, the system's authorities would let any certificate they signed stand in for the pinned one.
inline void trust_only_certificates_of(CURL* easy, const QByteArray& ca_file) {
    if (ca_file.isEmpty()) return;
    curl_easy_setopt(easy, CURLOPT_CAINFO, ca_file.constData());
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
}

} // namespace morvel
