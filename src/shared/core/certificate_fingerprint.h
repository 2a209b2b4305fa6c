#pragma once
#include <QString>

#include <optional>

namespace morvel {

// The SHA-256 fingerprint of the first certificate in a PEM or DER file, as a clerk compares it
// with the one the server's administrator reads out ("AB:CD:…", 32 pairs); nothing when the file
// holds no certificate.
std::optional<QString> certificate_fingerprint(const QString& path);

} // namespace morvel
