#pragma once
#include "support/module_install.h"

namespace morvel::test {

// An install root for the livestock program (key "zv", folder Zodoziv), `ini_extra` after the firm.
class LivestockInstall : public ModuleInstall {
public:
    explicit LivestockInstall(const QByteArray& ini_extra = {}, const QString& folder = QStringLiteral("FARMA26"))
        : ModuleInstall(QStringLiteral("zv"), QStringLiteral("Zodoziv"), folder, ini_extra) {}
    QString livestockFolder() const { return moduleFolder(); }
};

} // namespace morvel::test
