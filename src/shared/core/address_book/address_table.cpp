#include "shared/core/address_book/address_table.h"

#include "platform/store/database.h"

namespace morvel {

store::TableDef address_table_def() {
    store::TableBuilder table(address_table);
    table.autoInc("Pocitadlo").integer("Cislo");
    for (const char* line : {"Radek1", "Radek2", "Radek3", "Radek4"})
        table.text(QLatin1String(line), 30);
    table.text("Psc", 6).text("Ico", 15).text("Dic", 15);
    for (const char* account : {"Su_od", "Au_od", "St_od", "Su_do", "Au_do", "St_do"})
        table.smallInt(QLatin1String(account));
    return table.text("Bankovni_ucet", 20).smallInt("Kod_banky").text("Zkraceny_nazev", 50);
}

void ensure_address_table(store::Database& db) {
    if (!db.tableExists(address_table)) db.createTable(address_table_def());
}

} // namespace morvel
