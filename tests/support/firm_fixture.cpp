#include "support/firm_fixture.h"

#include "shared/core/module_state.h"
#include "support/shipped_structures.h"

#include <QDir>

namespace morvel::test {

FirmFixture::FirmFixture(const TempFolder& temp, const QString& firm)
    : dataRoot_(temp.mkdir(QStringLiteral("data"))), firm_(firm), templates_(temp.mkdir(QStringLiteral("sablony"))),
      backups_(temp.mkdir(QStringLiteral("zalohy"))) {
    for (const char* module : {"Ucet", "Mzdy", "Inv_maj", "Vuradur", "Zudodo", "Zodoziv"})
        QDir().mkpath(moduleFolder(QString::fromLatin1(module)));
    copy_shipped_structures(templates_);
    store::Database db(ledgerFolder());
    db.createTable(store::TableBuilder("Setup").text("ADR1", 30).text("ADR2", 30).text("ADR3", 30).text("ICO", 8).text(
        "DIC", 14));
    db.exec(QStringLiteral("INSERT INTO Setup (ADR1, ADR2, ADR3, ICO, DIC) VALUES (?, ?, ?, ?, ?)"),
            {QStringLiteral("Zkušební firma s.r.o."), QStringLiteral("Hlavní 1"), QStringLiteral("110 00 Praha 1"),
             QStringLiteral("12345679"), QStringLiteral("CZ12345679")});
}

int FirmFixture::year() const { return 2000 + firm_.right(2).toInt(); }

void FirmFixture::makeCurrent() const {
    ModuleState& s = module_state();
    s.data_root = dataRoot_;
    s.current_firm = firm_;
    s.templates_folder = templates_;
    s.backup_root = backups_;
}

} // namespace morvel::test
