#include "stock/core/tables/stock_tables.h"

#include "platform/store/database.h"

namespace morvel::stock {

namespace {

void add_price_level(store::TableBuilder& b, const QString& level) {
    b.number(QStringLiteral("proc_skl_prir_") + level)
        .number(QStringLiteral("skladova_prirazka_") + level)
        .number(QStringLiteral("prodejni_cena_bez_DPH_") + level)
        .number(QStringLiteral("DPH_") + level)
        .number(QStringLiteral("prodejni_cena_s_DPH_") + level);
}

} // namespace

store::TableDef cards_table_def() {
    store::TableBuilder b(cards_table);
    b.autoInc("Pocitadlo").smallInt("sklad").smallInt("mat_sk").text("Nomenklatura", 15).text("Nazev", 30).text("MJ", 8);
    b.number("proc_DPH").number("mnozstvi").number("cena_skladova").number("Kcs_celkem");
    for (const char* level : {"A", "B", "C"}) add_price_level(b, QLatin1String(level));
    b.date("posl_prijem_datum").integer("posl_prijem_doklad").integer("posl_prijem_pohyb");
    b.date("posl_vydej_datum").integer("posl_vydej_doklad").integer("posl_vydej_pohyb");
    return b.primaryIndex("Index1", {"Pocitadlo"})
        .index("By_tr1", {"sklad", "mat_sk", "Nomenklatura", "Pocitadlo"})
        .index("By_tr2", {"mat_sk", "Nomenklatura", "Pocitadlo"})
        .index("By_tr3", {"Nomenklatura", "Pocitadlo"})
        .index("By_tr4", {"sklad", "mat_sk", "Nazev", "Pocitadlo"})
        .index("By_tr5", {"mat_sk", "Nazev", "Pocitadlo"})
        .index("By_tr6", {"Nazev", "Pocitadlo"});
}

store::TableDef movements_table_def() {
    store::TableBuilder b(movements_table);
    b.autoInc("Pocitadlo").smallInt("ucetni_obdobi").smallInt("pohyb").date("datum").smallInt("sklad").smallInt("mat_sk");
    b.text("Nomenklatura", 15).text("Nazev", 30).text("MJ", 8).integer("doklad");
    b.number("mnozstvi").number("cena").number("celkem_Kc").smallInt("Stredisko").smallInt("Vykon").text("Text", 30);
    b.number("stav_mno").number("stav_Kc").integer("ind_1").integer("ind_2").integer("ind_3").integer("ind_4");
    b.number("dod_list").integer("odberatel").smallInt("odb_misto");
    b.text("adr1", 30).text("adr2", 30).text("adr3", 30).text("adr4", 30);
    b.number("prodejni_cena_bez_DPH").number("procento_DPH").number("cis_fa").integer("polozka_ucetnictvi");
    return b.primaryIndex("Index1", {"Pocitadlo"})
        .index("By_tr1", {"Ucetni_obdobi", "Sklad", "Nomenklatura", "Pohyb", "Vykon", "Pocitadlo"})
        .index("By_tr2", {"Ucetni_obdobi", "Nomenklatura", "Pohyb", "Vykon", "Pocitadlo"})
        .index("By_tr3", {"Sklad", "Nomenklatura", "Ucetni_obdobi", "Pohyb", "Vykon", "Pocitadlo"})
        .index("By_tr4", {"Nomenklatura", "Pohyb", "Ucetni_obdobi", "Pocitadlo"})
        .index("By_tr5", {"Nomenklatura", "Ucetni_obdobi", "Pohyb", "Pocitadlo"})
        .index("By_tr6", {"Vykon", "Ucetni_obdobi", "Nomenklatura", "Sklad", "Pocitadlo"})
        .index("By_tr7", {"Nomenklatura", "Datum", "Pocitadlo"})
        .index("By_tr8", {"Odberatel", "Ucetni_obdobi", "Nomenklatura", "Pohyb", "Pocitadlo"})
        .index("By_tr9", {"Ucetni_obdobi", "Mat_sk", "Pohyb", "Pocitadlo"})
        .index("By_tr10", {"Mat_sk", "Pohyb", "Nomenklatura", "Pocitadlo"});
}

store::TableDef groups_table_def() {
    return store::TableBuilder(groups_table)
        .autoInc("Pocitadlo")
        .smallInt("Skupina")
        .text("Nazev", 30)
        .number("proc_dph")
        .number("proc_skl_A")
        .number("proc_skl_B")
        .number("proc_skl_C")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_skupina", {"Skupina", "Pocitadlo"});
}

store::TableDef movement_types_table_def() {
    return store::TableBuilder(movement_types_table)
        .autoInc("Pocitadlo")
        .smallInt("pohyb")
        .text("Nazev", 30)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_pohyb", {"pohyb", "Pocitadlo"});
}

store::TableDef posting_rules_table_def() {
    return store::TableBuilder(posting_rules_table)
        .autoInc("Pocitadlo")
        .smallInt("mat_sk")
        .smallInt("druh_poh")
        .text("predpis", 9);
}

QStringList create_missing_stock_tables(store::Database& db) {
    QStringList created;
    for (const store::TableDef& def : {groups_table_def(), movement_types_table_def(), cards_table_def(),
                                       movements_table_def(), posting_rules_table_def()}) {
        if (db.tableExists(def.name)) continue;
        db.createTable(def);
        created << def.name;
    }
    return created;
}

} // namespace morvel::stock
