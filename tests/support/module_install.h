#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"

#include <QStringList>

namespace morvel::test {

// An install root for one module program: Morvel.ini naming the firm for the module's key (and
// `ini_extra` after it) and one firm whose ledger folder holds the ledger's tables and control
// record. What the program tells the user is collected; questions are answered by `answer` (No
// unless a test says otherwise).
class ModuleInstall {
public:
    ModuleInstall(const QString& module_key, const QString& module_folder, const QString& firm_folder,
                  const QByteArray& ini_extra = {})
        : firm(make_ledger_firm(temp, firm_folder)), module_(module_folder) {
        temp.mkdir(module_folder);
        temp.write(QStringLiteral("Morvel.ini"), "[data]\nroot=" + firm.dataRoot().toUtf8() + "\n[system]\ndir_vystupy=" +
                                                     temp.mkdir(QStringLiteral("vystupy")).toUtf8() + "\n[Firma]\n" +
                                                     module_key.toUtf8() + "=" + firm_folder.toUtf8() + "\n" + ini_extra);
        ledger::LedgerControlRecord::load_or_create(firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx"));
        install_user_dialogs({[this](const QString& q, const QString&) {
                                  asked << q;
                                  return answer;
                              },
                              [this](const QString& t) { told << t; }, [this](const QString& t) { told << t; },
                              {}, {}});
    }
    ~ModuleInstall() { install_widget_dialogs(); }

    // The program inside the install root: <root>/<module folder>/<module folder>.
    QString programPath() const { return temp.file(module_ + QLatin1Char('/') + module_); }
    // The firm's folder of the module.
    QString moduleFolder() const { return firm.moduleFolder(module_); }

    TempFolder temp;
    FirmFixture firm;
    QStringList told;
    QStringList asked;
    bool answer = false;

private:
    QString module_;
};

} // namespace morvel::test
