#pragma once
#include <QString>

namespace morvel::launcher {

// "Morvel --nastav-heslo <jméno>": the administrator gives a user of [Omezeni] a password (an
// empty one removes it). Returns the process exit code.
int set_password_interactively(const QString& ini_path, const QString& user);

} // namespace morvel::launcher
