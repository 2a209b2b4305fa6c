#include "ledger/core/tables/code_list_tables.h"

#include "shared/core/address_book/address_table.h"

namespace morvel::ledger {

namespace {

// St1..St10, Stod, Stdo: the cost centres allowed on an account or output (-1 = no entry).
void add_allowed_centres(store::TableBuilder& b) {
    for (int i = 1; i <= 10; ++i) b.smallInt(QStringLiteral("St%1").arg(i));
    b.smallInt("Stod").smallInt("Stdo");
}

} // namespace

store::TableDef chart_table_def() {
    store::TableBuilder b("Osnova");
    b.autoInc("Pocitadlo").smallInt("Su").smallInt("Au").text("Nazev", 40).text("Aktivni", 3).text("Priznani", 3);
    add_allowed_centres(b);
    return b.primaryIndex("Index1", {"Pocitadlo"}).index("By_Ucet", {"Su", "Au", "Pocitadlo"});
}

store::TableDef outputs_table_def() {
    store::TableBuilder b("Vykony");
    b.autoInc("Pocitadlo").smallInt("Vykon").text("Text", 30);
    add_allowed_centres(b);
    return b.primaryIndex("Index1", {"Pocitadlo"}).index("By_Vykon", {"Vykon", "Pocitadlo"});
}

store::TableDef cost_centres_table_def() {
    return store::TableBuilder("Stredisk")
        .autoInc("Pocitadlo")
        .smallInt("Stred")
        .smallInt("Poc_osn")
        .smallInt("Poc_vyk")
        .text("Text", 20)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Stred", {"Stred", "Pocitadlo"});
}

store::TableDef texts_table_def() {
    return store::TableBuilder("Texty")
        .autoInc("Pocitadlo")
        .text("Ucty", 22)
        .text("Text", 30)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Ucty", {"Ucty", "Pocitadlo"});
}

store::TableDef account_pairs_table_def() {
    return store::TableBuilder("Souvztaz")
        .autoInc("Pocitadlo")
        .smallInt("Podvojnost")
        .smallInt("Su_MD")
        .smallInt("Au_MD")
        .smallInt("St_MD")
        .smallInt("Vykon_MD")
        .smallInt("Su_D")
        .smallInt("Au_D")
        .smallInt("St_D")
        .smallInt("Vykon_D")
        .text("Text", 30)
        .number("Kcs")
        .text("Poznamka", 20)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_tr1", {"Podvojnost", "Pocitadlo"});
}

store::TableDef addresses_table_def() { return address_table_def(); }

} // namespace morvel::ledger
