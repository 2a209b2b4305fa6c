#pragma once
#include <QString>
#include <QStringList>

namespace morvel {

// The SHA-256 fingerprints of every certificate in a PEM file (or of the one in a DER file), as
// a clerk compares them with those the server's administrator reads out ("AB:CD:…", 32 pairs);
// empty when the file holds no certificate. Each one is trusted when the file is named, so the
// clerk sees them all.
QStringList certificate_fingerprints(const QString& path);

} // namespace morvel
