#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "shared/core/accounting_values.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "support/firm_fixture.h"

#include <QStringList>

namespace morvel::test {

// An install root for the invoicing program: Morvel.ini naming the firm for the key "fa", and a
// firm whose ledger folder holds the ledger's tables, a control record with the usual accounts
// (customers 311, suppliers 321, VAT 343, cash 211, costs 5xx, revenues 6xx) and this year's VAT
// rates. What the program tells the user is collected; questions get `answer`.
class InvoicingInstall {
public:
    explicit InvoicingInstall(const QString& ini_firm = QStringLiteral("FIRMA26"))
        : firm(make_ledger_firm(temp)) {
        temp.mkdir(QStringLiteral("Vuradur"));
        QByteArray ini = "[data]\nroot=" + firm.dataRoot().toUtf8() +
                         "\n[system]\ndir_vystupy=" + temp.mkdir(QStringLiteral("vystupy")).toUtf8() + "\n";
        if (!ini_firm.isEmpty()) ini += "[Firma]\nfa=" + ini_firm.toUtf8() + "\n";
        temp.write(QStringLiteral("Morvel.ini"), ini);
        control().save(firm.ledgerFolder() + QStringLiteral("/rid_ucet.idx"));
        const QString ledger = firm.ledgerFolder();
        create_accounting_values_table(ledger);
        write_accounting_value(QStringLiteral("dphs1"), QStringLiteral("21"), ledger);
        write_accounting_value(QStringLiteral("dphs2"), QStringLiteral("12"), ledger);
        write_accounting_value(QStringLiteral("dphs3"), QStringLiteral("0"), ledger);
        install_user_dialogs({
            [this](const QString& question, const QString&) {
                asked << question;
                return answer;
            },
            [this](const QString& text) { told << text; },
            [this](const QString& text) { warned << text; },
            {},
            {},
        });
    }
    ~InvoicingInstall() { install_widget_dialogs(); }

    static ledger::LedgerControlRecord control() {
        ledger::LedgerControlRecord c;
        c.cost_range1_from = 500;
        c.cost_range1_to = 599;
        c.revenue_range1_from = 600;
        c.revenue_range1_to = 699;
        c.customer_vat_accounts[0] = 311;
        c.supplier_vat_accounts[0] = 321;
        c.customers_account = 311;
        c.suppliers_account = 321;
        c.vat_account = 343;
        c.cash_account = 211;
        return c;
    }

    QString programPath() const { return temp.file(QStringLiteral("Vuradur/Vuradur")); }
    QString invoicingFolder() const { return firm.moduleFolder(QStringLiteral("Vuradur")); }

    TempFolder temp;
    FirmFixture firm;
    QStringList told, warned, asked;
    bool answer = false;
};

} // namespace morvel::test
