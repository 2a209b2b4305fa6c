#pragma once
#include <QString>

#include <functional>
#include <optional>

namespace morvel::launcher {

// The user restriction of Morvel.ini: section [Omezeni] lists user names, each with the launcher
// actions disabled for that user ("acMzdy#acRaruzezu#"). A user may also have a password, kept
// only as a salted hash in the section [OmezeniHesla] under the same name.

inline QString restriction_section() { return QStringLiteral("Omezeni"); }
inline QString password_section() { return QStringLiteral("OmezeniHesla"); }
inline QString signed_in_key() { return QStringLiteral("Prihlasen"); }

bool restriction_active(const QString& ini_path);

// The key of [Omezeni] that the typed name signs in as: any letter case, not "Prihlasen" and not
// a livestock key (a name followed by "Zodoziv"). Nothing for a blank or unknown name.
std::optional<QString> accepted_user_key(const QString& ini_path, const QString& typed_name);

// True when the list names the action followed by "#".
bool action_disabled(const QString& disabled_actions, const QString& action_name);

// The user's password hash; empty when the user has no password.
QString user_password_hash(const QString& ini_path, const QString& user_key);
// Stores the hash of a new password; an empty password removes it.
void set_user_password(const QString& ini_path, const QString& user_key, const QString& password);

struct SignIn {
    bool accepted = true;
    bool restricted = false;
    QString user;              // as typed
    QString disabled_actions;  // empty without restriction
};

// Questions of the sign-in; nothing when the user cancelled.
using NameQuestion = std::function<std::optional<QString>()>;
using PasswordQuestion = std::function<std::optional<QString>(const QString& user)>;

// Without [Omezeni] everyone is accepted and nothing asked. Otherwise asks the name (and the
// password of a user who has one); an accepted name is written as Prihlasen, a refusal removes
// Prihlasen.
SignIn sign_in(const QString& ini_path, const NameQuestion& ask_name, const PasswordQuestion& ask_password);

// The restriction hides menu actions of a typed name; it is no access control (the name has no
// secret of its own and Morvel.ini is anyone's to edit). Its windows say so.
inline QString restriction_notice() {
    return QStringLiteral("Omezení skrývá akce v nabídce; nechrání data – k tomu slouží účty systému a práva ke složkám.");
}

inline QString refused_user_text() { return QStringLiteral("Špatný uživatel. Program bude ukončen."); }

} // namespace morvel::launcher
