#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"

#include <QStringList>

namespace morvel::test {

// An install root for the stock program: Morvel.ini naming the firm for the key "za" and one
// firm whose ledger folder holds the ledger's tables and control record. What the program tells
// the user is collected; questions are answered by `answer` (No unless a test says otherwise).
class StockInstall {
public:
    explicit StockInstall(const QString& folder = QStringLiteral("FIRMA26")) : firm(make_ledger_firm(temp, folder)) {
        temp.mkdir(QStringLiteral("Zudodo"));
        temp.write(QStringLiteral("Morvel.ini"), "[data]\nroot=" + firm.dataRoot().toUtf8() + "\n[system]\ndir_vystupy=" +
                                                     temp.mkdir(QStringLiteral("vystupy")).toUtf8() +
                                                     "\n[Firma]\nza=" + folder.toUtf8() + "\n");
        ledger::LedgerControlRecord::load_or_create(firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx"));
        install_user_dialogs({[this](const QString& q, const QString&) {
                                  asked << q;
                                  return answer;
                              },
                              [this](const QString& t) { told << t; }, [this](const QString& t) { told << t; },
                              {}, {}});
    }
    ~StockInstall() { install_widget_dialogs(); }

    QString programPath() const { return temp.file(QStringLiteral("Zudodo/Zudodo")); }
    QString stockFolder() const { return firm.moduleFolder(QStringLiteral("Zudodo")); }

    TempFolder temp;
    FirmFixture firm;
    QStringList told;
    QStringList asked;
    bool answer = false;
};

} // namespace morvel::test
