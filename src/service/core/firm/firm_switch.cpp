#include "service/core/firm/firm_switch.h"

#include "shared/core/firm_folders.h"
#include "shared/core/ini_access.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::service {

QStringList firm_module_keys() {
    return {QStringLiteral("uc"), QStringLiteral("mz"), QStringLiteral("ma"),
            QStringLiteral("fa"), QStringLiteral("za"), QStringLiteral("zv")};
}

QStringList list_firm_folders(const QString& data_root) {
    QStringList firms;
    const QDir root(data_root);
    for (const QFileInfo& entry :
         root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        if (is_firm_folder(data_root, entry.fileName()))
            firms << entry.fileName();
    return firms;
}

void switch_firm(const QString& morvel_ini, const QString& firm) {
    for (const QString& key : firm_module_keys())
        write_ini_string(morvel_ini, QStringLiteral("Firma"), key, firm);
}

} // namespace morvel::service
