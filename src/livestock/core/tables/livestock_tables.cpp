#include "livestock/core/tables/livestock_tables.h"

#include "platform/store/database.h"
#include "platform/store/table_replacement.h"

namespace morvel::livestock {

store::TableDef movement_types_table_def() {
    return store::TableBuilder(movement_types_table)
        .autoInc("Pocitadlo")
        .smallInt("Cislo")
        .text("Nazev", 30)
        .smallInt("Cislo_UE")
        .logical("Kusy_zadavat")
        .logical("Kilogramy_zadavat")
        .smallInt("predsazovat_cenu")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_cislo", {"Cislo", "Pocitadlo"});
}

store::TableDef categories_table_def() {
    return store::TableBuilder(categories_table)
        .autoInc("Pocitadlo")
        .smallInt("Cislo")
        .text("Nazev", 30)
        .smallInt("SU")
        .smallInt("AU")
        .smallInt("Vykon")
        .number("Cena_prichovku")
        .number("Cena_prirustku")
        .smallInt("Jaka_cena")
        .smallInt("Jaka_evidence")
        .text("povolene_pohyby", 150)
        .text("povolene_prevody", 100)
        .text("povolene_staje", 100)
        .text("prevody_staj_stredisko", 150)
        .logical("je_UE")
        .smallInt("Ucetni_skupina")
        .smallInt("Ucetni_odpisova_skupina")
        .text("Skp", 8)
        .number("Ucetni_procento")
        .smallInt("Danova_skupina")
        .number("Danove_procento")
        .smallInt("Ktery_rok")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_cislo", {"Cislo", "Pocitadlo"});
}

store::TableDef stables_table_def() {
    return store::TableBuilder(stables_table)
        .autoInc("Pocitadlo")
        .smallInt("Staj")
        .text("Nazev", 30)
        .number("Cislo_UE")
        .text("Cislo_UE_prasata", 4)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_staj", {"Staj", "Pocitadlo"});
}

store::TableDef group_records_table_def() {
    // No index: the rows stay in the order appended, the last one is the latest movement.
    return store::TableBuilder(group_records_table)
        .autoInc("Pocitadlo")
        .smallInt("Kategorie")
        .smallInt("Staj")
        .smallInt("Pohyb")
        .integer("Doklad")
        .date("Datum_pohybu")
        .integer("Ksp")
        .number("Kgp")
        .number("Cenap")
        .number("Kcsp")
        .text("Text", 30)
        .smallInt("mesic_zuctovani")
        .number("odkud_kam")
        .text("Datum_Zapisu", 15);
}

store::TableDef item_records_table_def() {
    store::TableBuilder b(item_records_table);
    b.autoInc("Pocitadlo").smallInt("Kategorie").smallInt("Staj").number("Inv_cislo");
    b.date("Datum_zarazeni").smallInt("Pohyb_zar").integer("Doklad_zar").smallInt("mesic_zuctovani_zar");
    b.text("Text_zar", 30).number("odkud").text("Datum_hlaseni_UE_zar", 6).text("Datum_Zapisu_zar", 15);
    b.date("Datum_vyrazeni").smallInt("Pohyb_vyr").integer("Doklad_vyr").smallInt("mesic_zuctovani_vyr");
    b.text("Text_vyr", 30).number("kam").text("Datum_hlaseni_UE_vyr", 6).text("Datum_Zapisu_vyr", 15);
    b.number("kcs_0").number("opravky_0").integer("kg_0").number("koruny_0");
    for (int month = 1; month <= 12; ++month) {
        const QString n = QString::number(month);
        b.number("kcs_" + n).number("odpis_" + n).integer("Doklad_" + n).integer("kg_" + n).integer("kg_kor_" + n);
        b.number("Koruny_" + n).number("Koruny_kor_" + n).text("Datum_Zapisu_prir_" + n, 15);
    }
    b.smallInt("Ucetni_skupina").smallInt("Odpisova_skupina").text("Skp", 8).number("Ucetni_procento");
    b.number("Vstupni_cena_danova_11").number("Povyseni").number("Opravky_danove_11");
    b.smallInt("Danova_skupina").number("Danove_procento").smallInt("Ktery_rok").number("Rocni_danovy_odpis");
    b.smallInt("Rok_zvyseni_vstupni_ceny");
    for (int line = 1; line <= 12; ++line) b.text("Radek" + QString::number(line), 80);
    b.text("KodZemeOdkud", 2).text("KodZemeKam", 2).text("Plemeno", 2).text("StatniRegOtce", 30);
    b.date("Datum_narozeni").text("Poznamka", 100);
    return b;
}

store::TableDef posting_rules_table_def() {
    store::TableBuilder b(posting_rules_table);
    b.autoInc("Pocitadlo").smallInt("Kategorie").smallInt("Pohyb");
    for (int n = 1; n <= 8; ++n) b.smallInt("U" + QString::number(n));
    return b.smallInt("Jaka_hodnota")
        .logical("NJ")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_kategorie", {"Kategorie", "Pohyb", "Pocitadlo"})
        .index("By_pohyb", {"Pohyb", "Kategorie", "Pocitadlo"});
}

store::TableDef partners_table_def() {
    return store::TableBuilder(partners_table)
        .autoInc("Pocitadlo")
        .number("Dod_odb")
        .text("Nazev", 30)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_cislo", {"Dod_odb", "Pocitadlo"});
}

std::vector<QVariantList> compulsory_movement_rows() {
    const auto row = [](int number, int register_code, const char* name, int price) {
        return QVariantList{number, QString::fromUtf8(name), register_code, true, true, price};
    };
    return {row(move_in, 30, "přesun plus", 0), row(transfer_in, 30, "převod plus", 0),
            row(move_out, 70, "přesun minus", 1), row(transfer_out, 70, "převod minus", 1)};
}

QStringList create_missing_livestock_tables(store::Database& db) {
    QStringList created;
    for (const store::TableDef& def :
         {movement_types_table_def(), categories_table_def(), stables_table_def(), group_records_table_def(),
          item_records_table_def(), posting_rules_table_def(), partners_table_def()}) {
        if (db.tableExists(def.name)) continue;
        // The movement table is built with its four rows in a hidden file and renamed into place,
        // so a program stopped between the two never leaves a table without them.
        if (def.name == movement_types_table)
            store::replace_table(db, def, compulsory_movement_rows());
        else
            db.createTable(def);
        created << def.name;
    }
    return created;
}

} // namespace morvel::livestock
