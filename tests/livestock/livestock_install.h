#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"

#include <QStringList>

namespace morvel::test {

// An install root for the livestock program: Morvel.ini naming the firm for the key "zv" (and
// `ini_extra` after it) and one firm whose ledger folder holds the ledger's tables and control
// record. What the program tells the user is collected; questions are answered by `answer`.
class LivestockInstall {
public:
    explicit LivestockInstall(const QByteArray& ini_extra = {}, const QString& folder = QStringLiteral("FARMA26"))
        : firm(make_ledger_firm(temp, folder)) {
        temp.mkdir(QStringLiteral("Zodoziv"));
        temp.write(QStringLiteral("Morvel.ini"), "[data]\nroot=" + firm.dataRoot().toUtf8() + "\n[system]\ndir_vystupy=" +
                                                     temp.mkdir(QStringLiteral("vystupy")).toUtf8() +
                                                     "\n[Firma]\nzv=" + folder.toUtf8() + "\n" + ini_extra);
        ledger::LedgerControlRecord::load_or_create(firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx"));
        install_user_dialogs({[this](const QString& q, const QString&) {
                                  asked << q;
                                  return answer;
                              },
                              [this](const QString& t) { told << t; }, [this](const QString& t) { told << t; },
                              {}, {}});
    }
    ~LivestockInstall() { install_widget_dialogs(); }

    QString programPath() const { return temp.file(QStringLiteral("Zodoziv/Zodoziv")); }
    QString livestockFolder() const { return firm.moduleFolder(QStringLiteral("Zodoziv")); }

    TempFolder temp;
    FirmFixture firm;
    QStringList told;
    QStringList asked;
    bool answer = false;
};

} // namespace morvel::test
