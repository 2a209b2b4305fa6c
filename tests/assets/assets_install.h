#pragma once
#include "assets/core/asset_session.h"
#include "assets/core/firm/asset_firm_opening.h"
#include "shared/core/czech_formats.h"
#include "support/module_install.h"

#include <gtest/gtest.h>

namespace morvel::test {

// An install root for the fixed-assets program (key "ma", folder Inv_maj, program Daz).
class AssetsInstall : public ModuleInstall {
public:
    explicit AssetsInstall(const QString& folder = QStringLiteral("FIRMA26"))
        : ModuleInstall(QStringLiteral("ma"), QStringLiteral("Inv_maj"), folder) {
        // The decimal comma, as every program sets it at its start.
        apply_czech_formats();
    }

    QString programPath() const { return temp.file(QStringLiteral("Inv_maj/Daz")); }
    QString iniPath() const { return temp.file(QStringLiteral("Morvel.ini")); }
    QString assetsFolder() const { return moduleFolder(); }

    // The firm opened as the main window opens it.
    assets::AssetSession open() const {
        assets::AssetSession session;
        session.firm = firm.firm();
        session.year = firm.year();
        const assets::AssetOpening opening = assets::open_asset_firm(session, firm.dataRoot(), temp.path());
        EXPECT_TRUE(opening.refusal.isEmpty()) << opening.refusal.toStdString();
        return session;
    }
};

} // namespace morvel::test
