#pragma once
#include "assets/core/asset_session.h"
#include "assets/core/firm/asset_firm_opening.h"
#include "ledger/core/control/ledger_control_record.h"
#include "shared/core/czech_formats.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"

#include <QStringList>

namespace morvel::test {

// An install root for the fixed-assets program: Morvel.ini naming the firm for the key "ma" and one
// firm whose ledger folder holds the ledger's tables and control record. What the program tells
// the user is collected; questions are answered by `answer` (No unless a test says otherwise).
class AssetsInstall {
public:
    explicit AssetsInstall(const QString& folder = QStringLiteral("FIRMA26")) : firm(make_ledger_firm(temp, folder)) {
        temp.write(QStringLiteral("Morvel.ini"), "[data]\nroot=" + firm.dataRoot().toUtf8() + "\n[system]\ndir_vystupy=" +
                                                     temp.mkdir(QStringLiteral("vystupy")).toUtf8() +
                                                     "\n[Firma]\nma=" + folder.toUtf8() + "\n");
        ledger::LedgerControlRecord::load_or_create(firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx"));
        // The decimal comma, as every program sets it at its start.
        apply_czech_formats();
        install_user_dialogs({[this](const QString& q, const QString&) {
                                  asked << q;
                                  return answer;
                              },
                              [this](const QString& t) { told << t; }, [this](const QString& t) { told << t; },
                              {}, {}});
    }
    ~AssetsInstall() { install_widget_dialogs(); }

    QString programPath() const { return temp.file(QStringLiteral("Inv_maj/Daz")); }
    QString iniPath() const { return temp.file(QStringLiteral("Morvel.ini")); }
    QString assetsFolder() const { return firm.assetsFolder(); }

    // The firm opened as the main window opens it.
    assets::AssetSession open() const {
        assets::AssetSession session;
        session.firm = firm.firm();
        session.year = firm.year();
        const assets::AssetOpening opening = assets::open_asset_firm(session, firm.dataRoot(), temp.path());
        EXPECT_TRUE(opening.refusal.isEmpty()) << opening.refusal.toStdString();
        return session;
    }

    TempFolder temp;
    FirmFixture firm;
    QStringList told;
    QStringList asked;
    bool answer = false;
};

} // namespace morvel::test
