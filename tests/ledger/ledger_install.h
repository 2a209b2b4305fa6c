#pragma once
#include "ledger/main_window/ledger_messages.h"
#include "platform/store/database.h"
#include "support/firm_fixture.h"

#include <QStringList>

namespace morvel::test {

// An install root for the ledger program: Morvel.ini naming `ini_firm` for the key "uc", the
// model charts in the templates and one firm folder (Setup.db only) under the data root. The
// ledger's messages are collected instead of shown; questions are answered No.
class LedgerInstall {
public:
    explicit LedgerInstall(const QString& folder = QStringLiteral("FIRMA26"),
                           const QString& ini_firm = QStringLiteral("*"))
        : firm(temp, folder) {
        temp.mkdir(QStringLiteral("Ucet"));
        QByteArray ini = "[data]\nroot=" + firm.dataRoot().toUtf8() +
                         "\n[system]\ndir_vystupy=" + temp.mkdir(QStringLiteral("vystupy")).toUtf8() + "\n";
        const QString named = ini_firm == QLatin1String("*") ? folder : ini_firm;
        if (!named.isEmpty()) ini += "[Firma]\nuc=" + named.toUtf8() + "\n";
        temp.write(QStringLiteral("Morvel.ini"), ini);
        store::Database templates(firm.templatesFolder());
        for (const char* chart : {"uc_vzor_hos", "uc_vzor_pri"})
            templates.createTable(
                store::TableBuilder(QString::fromLatin1(chart)).smallInt("Su").text("Nazev", 60).build());
        ledger::LedgerMessages& messages = ledger::ledger_messages();
        messages.inform = [this](const QString& text) { told << text; };
        messages.error = [this](const QString& text) { errors << text; };
        messages.ask = [](const QString&) { return false; };
    }
    ~LedgerInstall() { ledger::reset_ledger_messages(); }

    QString programPath() const { return temp.file(QStringLiteral("Ucet/Ledgrix")); }
    QString morvelIni() const { return QString::fromUtf8(temp.read(QStringLiteral("Morvel.ini"))); }

    TempFolder temp;
    FirmFixture firm;
    QStringList told;
    QStringList errors;
};

} // namespace morvel::test
