#pragma once
#include "ledger/core/tables/ledger_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <QString>

namespace morvel::test {

// A firm folder under a TempFolder as the programs find it:
//   <temp>/data/<firm>/Ucet (Setup.db with one row), Mzdy, Inv_maj, Vuradur, Zudodo, Zodoziv (empty)
//   <temp>/sablony (templates: the forms' structures an install carries), <temp>/zalohy (backup root)
// and the module state pointing at it.
class FirmFixture {
public:
    explicit FirmFixture(const TempFolder& temp, const QString& firm = QStringLiteral("FIRMA26"));

    QString dataRoot() const { return dataRoot_; }
    QString firm() const { return firm_; }
    int year() const;  // 2000 + the last two digits of the firm folder
    QString firmFolder() const { return dataRoot_ + QLatin1Char('/') + firm_; }
    QString moduleFolder(const QString& name) const { return firmFolder() + QLatin1Char('/') + name; }
    QString ledgerFolder() const { return moduleFolder(QStringLiteral("Ucet")); }
    QString payrollFolder() const { return moduleFolder(QStringLiteral("Mzdy")); }
    QString assetsFolder() const { return moduleFolder(QStringLiteral("Inv_maj")); }
    QString templatesFolder() const { return templates_; }
    QString backupRoot() const { return backups_; }

    // Points module_state() (data root, current firm, templates, backups) at this firm.
    void makeCurrent() const;

private:
    QString dataRoot_, firm_, templates_, backups_;
};

// A firm whose ledger folder also holds the ledger's tables, as after the firm opening
// (tests that link the ledger library).
inline FirmFixture make_ledger_firm(const TempFolder& temp, const QString& firm = QStringLiteral("FIRMA26")) {
    FirmFixture f(temp, firm);
    store::Database db(f.ledgerFolder());
    ledger::create_missing_ledger_tables(db, f.year(), f.templatesFolder());
    return f;
}

} // namespace morvel::test
