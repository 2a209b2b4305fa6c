#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/main_window/payroll_main_window.h"
#include "platform/ini_file.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "support/firm_fixture.h"

#include <QStringList>

namespace morvel::test {

// An install root for the payroll program: Morvel.ini naming the firm for the key "mz", a firm
// whose ledger folder holds the ledger's tables and control record, and (unless `founded` is
// false) a payroll folder set up as for a new firm, its holiday recomputation done. The main
// window's messages are collected.
class PayrollInstall {
public:
    explicit PayrollInstall(const QString& folder = QStringLiteral("FIRMA26"), bool founded = true)
        : firm(make_ledger_firm(temp, folder)) {
        temp.mkdir(QStringLiteral("Wagedir"));
        temp.write(QStringLiteral("Morvel.ini"),
                   "[data]\nroot=" + firm.dataRoot().toUtf8() + "\n[Firma]\nmz=" + folder.toUtf8() + "\n");
        ledger::LedgerControlRecord{}.save(firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx"));
        if (founded) {
            payroll::found_payroll_folder(firm.payrollFolder(), firm.year(), temp.path());
            // The year's holiday recomputation counts as done, so no run stops at its reminder.
            write_ini_value(firm.payrollFolder() + QStringLiteral("/Nastaveni.ini"),
                            QStringLiteral("dovolena%1").arg(firm.year()), QStringLiteral("proveden_prepocet"),
                            QStringLiteral("1"));
        }
        payroll::PayrollMessages& messages = payroll::payroll_messages();
        saved_ = messages;
        messages.inform = [this](const QString& text) { told << text; };
        messages.error = [this](const QString& text) { errors << text; };
        install_user_dialogs({[this](const QString& q, const QString&) {
                                  asked << q;
                                  return answer;
                              },
                              [this](const QString& t) { said << t; }, [this](const QString& t) { said << t; }, {}, {}});
    }
    ~PayrollInstall() {
        payroll::payroll_messages() = saved_;
        install_widget_dialogs();
    }

    QString programPath() const { return temp.file(QStringLiteral("Wagedir/Payrix")); }

    TempFolder temp;
    FirmFixture firm;
    QStringList told;
    QStringList errors;
    QStringList said;   // what the windows told through the user dialogs
    QStringList asked;
    bool answer = true;

private:
    payroll::PayrollMessages saved_;
};

} // namespace morvel::test
