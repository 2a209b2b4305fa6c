#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

inline const QString firm_setup_table = QStringLiteral("Setup");

// The firm's name, address and registration numbers: the one row of Setup.db in the ledger folder.
struct FirmSetup {
    QString adr1;  // name, 30 characters
    QString adr2;  // street, 30
    QString adr3;  // town, 30
    QString ico;   // 8
    QString dic;   // 14
    friend bool operator==(const FirmSetup&, const FirmSetup&) = default;
};

// The first row; empty texts when the table holds none. Throws StoreError when the table is missing.
FirmSetup read_firm_setup(store::Database& db);
// Rewrites the first row, or adds it to an empty table. Texts longer than their field are cut.
void write_firm_setup(store::Database& db, const FirmSetup& setup);

} // namespace morvel::ledger
