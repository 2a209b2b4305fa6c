#pragma once
#include <QString>

#include <optional>

namespace morvel::launcher {

// The start-up questions of the user restriction; nothing when the user cancelled.
std::optional<QString> ask_user_name();
std::optional<QString> ask_user_password(const QString& user);
// The question of the backup when no keyring keeps the archive password.
std::optional<QString> ask_archive_password();

} // namespace morvel::launcher
