#pragma once
#include <QString>

namespace morvel {

// Salted password hashes as the settings file keeps them:
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
QString hash_password(const QString& password, int iterations = 200000);
// False for a wrong password and for a stored text that is no such hash.
bool verify_password(const QString& stored_hash, const QString& password);
// Whether a stored text has the form of such a hash (a damaged or emptied setting does not).
bool is_password_hash(const QString& stored_hash);

} // namespace morvel
