#pragma once
#include <QString>

namespace morvel::assets {

// The password that guards the transfer of register assets to small assets. Morvel.ini keeps only
// its salted slow hash ([Majetek] heslo_prevodu); there is no built-in one. It guards against a
// transfer by mistake only: whoever can write the assets folder can change the tables anyway.
enum class TransferAccess { NotConfigured, Refused, Granted };

TransferAccess check_transfer_password(const QString& ini_path, const QString& typed);
// An empty password removes it, and the transfer is refused until another is set.
void set_transfer_password(const QString& ini_path, const QString& password);

QString transfer_not_configured_text();
inline QString wrong_password_text() { return QStringLiteral("Chybné heslo"); }
// The administrator's command that sets the password.
inline QString set_transfer_password_option() { return QStringLiteral("--nastav-heslo-prevodu"); }

} // namespace morvel::assets
