#pragma once
#include "support/module_install.h"

namespace morvel::test {

// An install root for the stock program (key "za", folder Zudodo).
class StockInstall : public ModuleInstall {
public:
    explicit StockInstall(const QString& folder = QStringLiteral("FIRMA26"))
        : ModuleInstall(QStringLiteral("za"), QStringLiteral("Zudodo"), folder) {}
    QString stockFolder() const { return moduleFolder(); }
};

} // namespace morvel::test
