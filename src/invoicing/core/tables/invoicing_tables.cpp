#include "invoicing/core/tables/invoicing_tables.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/table_upgrade/fnespol_table.h"

namespace morvel::invoicing {

store::TableDef own_bank_accounts_table_def() {
    return store::TableBuilder("Banka")
        .autoInc("Pocitadlo")
        .text("Banka", 30)
        .text("Ucet", 20)
        .smallInt("Kod_banky")
        .text("Kod_Statu", 4)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_ucet", {"Kod_banky", "Ucet", "Pocitadlo"});
}

store::TableDef delivery_points_table_def() {
    return store::TableBuilder("Odb_mist")
        .autoInc("Pocitadlo")
        .integer("Odberatel")
        .smallInt("Odb_misto")
        .text("Slovy", 30)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_tr1", {"Odberatel", "Odb_misto", "Pocitadlo"});
}

store::TableDef provisional_journal_def() {
    return ledger::journal_like_table_def(provisional_journal_name, false);
}

void create_missing_invoicing_tables(store::Database& invoicing_db) {
    for (const store::TableDef& def : {own_bank_accounts_table_def(), delivery_points_table_def(),
                                       table_upgrade::fnespol_table_def()})
        if (!invoicing_db.tableExists(def.name)) invoicing_db.createTable(def);
}

} // namespace morvel::invoicing
