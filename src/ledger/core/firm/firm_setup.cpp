#include "ledger/core/firm/firm_setup.h"

#include "platform/store/database.h"
#include "platform/store/table_cursor.h"

namespace morvel::ledger {

FirmSetup read_firm_setup(store::Database& db) {
    store::Query q = db.query(QStringLiteral("SELECT ADR1, ADR2, ADR3, ICO, DIC FROM Setup ORDER BY rowid LIMIT 1"));
    FirmSetup setup;
    if (!q.next()) return setup;
    setup.adr1 = q.value(0).toString();
    setup.adr2 = q.value(1).toString();
    setup.adr3 = q.value(2).toString();
    setup.ico = q.value(3).toString();
    setup.dic = q.value(4).toString();
    return setup;
}

void write_firm_setup(store::Database& db, const FirmSetup& setup) {
    store::TableCursor cursor(db, firm_setup_table);
    if (cursor.first())
        cursor.edit();
    else
        cursor.append();
    cursor.setValue(QStringLiteral("ADR1"), setup.adr1);
    cursor.setValue(QStringLiteral("ADR2"), setup.adr2);
    cursor.setValue(QStringLiteral("ADR3"), setup.adr3);
    cursor.setValue(QStringLiteral("ICO"), setup.ico);
    cursor.setValue(QStringLiteral("DIC"), setup.dic);
    cursor.post();
}

} // namespace morvel::ledger
