#pragma once
#include <QString>

#include <optional>

namespace morvel::launcher {

// The start-up questions of the user restriction; nothing when the user cancelled.
std::optional<QString> ask_user_name();
std::optional<QString> ask_user_password(const QString& user);
// The questions of the backup when no archive password is kept yet.
std::optional<QString> ask_archive_password(const QString& prompt);

} // namespace morvel::launcher
