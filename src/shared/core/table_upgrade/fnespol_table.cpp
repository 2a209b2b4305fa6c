#include "shared/core/table_upgrade/fnespol_table.h"

#include "platform/store/database.h"

namespace morvel::table_upgrade {

store::TableDef fnespol_table_def() {
    return store::TableBuilder("FNesPol")
        .autoInc("Pocitadlo")
        .text("Text", 50)
        .text("MJ", 5)
        .number("Mnozstvi")
        .number("CenaBez")
        .number("CelkemBez")
        .number("Sleva")
        .number("ProcDph");
}

void zaloz_fnespol(const QString& folder) {
    store::Database db(folder);
    db.createTable(fnespol_table_def());
}

} // namespace morvel::table_upgrade
