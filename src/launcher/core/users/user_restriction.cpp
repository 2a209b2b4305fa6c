#include "launcher/core/users/user_restriction.h"

#include "shared/core/password_hash.h"
#include "platform/ini_file.h"

namespace morvel::launcher {

bool restriction_active(const QString& ini_path) {
    for (const QString& name : ini_section_names(ini_path))
        if (name.compare(restriction_section(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

std::optional<QString> accepted_user_key(const QString& ini_path, const QString& typed_name) {
    if (typed_name.trimmed().isEmpty()) return std::nullopt;
    if (typed_name.compare(signed_in_key(), Qt::CaseInsensitive) == 0) return std::nullopt;
    if (typed_name.endsWith(QStringLiteral("Zodoziv"), Qt::CaseInsensitive)) return std::nullopt;
    for (const QString& key : ini_section_keys(ini_path, restriction_section()))
        if (key.compare(typed_name, Qt::CaseInsensitive) == 0) return key;
    return std::nullopt;
}

bool action_disabled(const QString& disabled_actions, const QString& action_name) {
    return disabled_actions.contains(action_name + QLatin1Char('#'));
}

QString user_password_hash(const QString& ini_path, const QString& user_key) {
    return read_ini_value(ini_path, password_section(), user_key, {}).trimmed();
}

void set_user_password(const QString& ini_path, const QString& user_key, const QString& password) {
    if (password.isEmpty())
        remove_ini_key(ini_path, password_section(), user_key);
    else
        write_ini_value(ini_path, password_section(), user_key, hash_password(password));
}

SignIn sign_in(const QString& ini_path, const NameQuestion& ask_name, const PasswordQuestion& ask_password) {
    SignIn result;
    if (!restriction_active(ini_path)) return result;
    result.restricted = true;
    result.user = ask_name().value_or(QString());
    std::optional<QString> key = accepted_user_key(ini_path, result.user);
    if (key) {
        const QString hash = user_password_hash(ini_path, *key);
        if (!hash.isEmpty()) {
            const std::optional<QString> password = ask_password(result.user);
            if (!password || !verify_password(hash, *password)) key.reset();
        }
    }
    if (!key) {
        remove_ini_key(ini_path, restriction_section(), signed_in_key());
        result.accepted = false;
        return result;
    }
    result.disabled_actions = read_ini_value(ini_path, restriction_section(), *key, {});
    write_ini_value(ini_path, restriction_section(), signed_in_key(), result.user);
    return result;
}

} // namespace morvel::launcher
