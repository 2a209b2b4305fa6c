#include "assets/core/transfer/transfer_password.h"

#include "platform/ini_file.h"
#include "shared/core/password_hash.h"

namespace morvel::assets {

namespace {

const QString kSection = QStringLiteral("Majetek");
const QString kKey = QStringLiteral("heslo_prevodu");

} // namespace

TransferAccess check_transfer_password(const QString& ini_path, const QString& typed) {
    const QString hash = read_ini_value(ini_path, kSection, kKey, {}).trimmed();
    if (hash.isEmpty()) return TransferAccess::NotConfigured;
    return verify_password(hash, typed) ? TransferAccess::Granted : TransferAccess::Refused;
}

void set_transfer_password(const QString& ini_path, const QString& password) {
    if (password.isEmpty())
        remove_ini_key(ini_path, kSection, kKey);
    else
        write_ini_value(ini_path, kSection, kKey, hash_password(password));
}

QString transfer_not_configured_text() {
    return QStringLiteral("Heslo pro převod DAZ do DHIM není nastavené, převod nelze provést.\n"
                          "Správce je nastaví příkazem: Daz %1").arg(set_transfer_password_option());
}

} // namespace morvel::assets
