#include "assets/core/tables/asset_tables.h"

#include "platform/store/database.h"

namespace morvel::assets {

store::TableDef register_table_def() {
    store::TableBuilder b(register_table);
    b.autoInc("Pocitadlo").text("Inv_cislo", 20).text("Nazev", 60);
    b.number("Vstupni_cena_ucetni_11").number("Opravky_ucetni_11");
    b.smallInt("Mesic_zarazeni").smallInt("Rok_zarazeni").smallInt("Kod_zarazeni");
    b.smallInt("Mesic_vyrazeni").smallInt("Kod_vyrazeni");
    b.smallInt("maj_ucet_su").smallInt("maj_ucet_au").number("zbytkova_hodnota");
    b.smallInt("Ucetni_skupina").smallInt("Odpisova_skupina").text("Skp", 8).text("CZ_C", 8);
    b.smallInt("Stredisko").smallInt("Vykon").number("Ucetni_procento").integer("Mistnost").integer("Stroj");
    b.number("Vstupni_cena_danova_11").number("Povyseni").number("Opravky_danove_11");
    b.smallInt("Danova_skupina").number("Danove_procento").smallInt("Ktery_rok").number("Rocni_danovy_odpis");
    b.smallInt("Rok_zvyseni_vstupni_ceny");
    for (int m = 1; m <= 12; ++m) b.number(QStringLiteral("vst%1").arg(m));
    for (int m = 1; m <= 12; ++m) b.number(QStringLiteral("odpis%1").arg(m));
    for (int m = 1; m <= 12; ++m) b.text(QStringLiteral("radek%1").arg(m), 80);
    const auto after = [](const char* first) { return QStringList{QString::fromLatin1(first), "Inv_cislo", "Pocitadlo"}; };
    // By_uc_skup comes from the table upgrade that runs right after every creation.
    return b.primaryIndex("Index1", {"Pocitadlo"})
        .index("By_cislo", {"Inv_cislo", "Pocitadlo"})
        .index("By_st", after("Stredisko"))
        .index("By_ucet", after("Ucetni_skupina"))
        .index("By_skp", after("Skp"))
        .index("By_nazev", after("Nazev"))
        .index("By_dan", after("Danova_skupina"));
}

store::TableDef posting_rules_table_def() {
    store::TableBuilder b(posting_rules_table);
    b.autoInc("Pocitadlo").smallInt("Kod");
    for (int n = 1; n <= 8; ++n) b.smallInt(QStringLiteral("U%1").arg(n));
    b.text("Jaka_hodnota", 4);
    return b.primaryIndex("Index1", {"Pocitadlo"})
        .index("By_ucet", {"kod", "U1", "U2", "U3", "U4", "U5", "U6", "U7", "U8", "Pocitadlo"});
}

namespace {

// The columns a small-asset line and its disposal share: where it is, what it is, how many.
store::TableBuilder item_line_columns(const QString& table) {
    store::TableBuilder b(table);
    b.autoInc("Pocitadlo").smallInt("Stred").integer("Mistnost").integer("Osoba").integer("Skupina");
    b.text("Cislo", 20).text("Nazev", 30).integer("Kusy").number("Cena").number("Celkem");
    return b;
}

} // namespace

store::TableDef small_assets_table_def() {
    return item_line_columns(small_assets_table)
        .integer("Mes_zar")
        .integer("Rok_zar")
        .smallInt("maj_ucet_su")
        .smallInt("maj_ucet_au")
        .text("Klice", 100)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Cislo", {"Cislo", "Pocitadlo"})
        .index("By_Stred", {"Stred", "Cislo", "Pocitadlo"})
        .index("By_Mistnost", {"Mistnost", "Cislo", "Pocitadlo"})
        .index("By_Osoba", {"Osoba", "Cislo", "Pocitadlo"})
        .index("By_Skupina", {"Skupina", "Cislo", "Pocitadlo"})
        .index("By_Nazev", {"Nazev", "Pocitadlo"});
}

store::TableDef disposals_table_def() {
    return item_line_columns(disposals_table)
        .integer("Doklad")
        .text("Text", 30)
        .smallInt("Mes_vyr")
        .smallInt("maj_ucet_su")
        .smallInt("maj_ucet_au")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_mesic", {"Mes_vyr", "Cislo", "Pocitadlo"});
}

QString code_list_name_column(const QString& table) {
    return table.compare(persons_table, Qt::CaseInsensitive) == 0 ? QStringLiteral("Jmeno") : QStringLiteral("Nazev");
}

store::TableDef code_list_table_def(const QString& table) {
    return store::TableBuilder(table)
        .autoInc("Pocitadlo")
        .integer("Cislo")
        .text(code_list_name_column(table), 25)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Cislo", {"Cislo", "Pocitadlo"});
}

int update_asset_row(store::Database& db, const QString& table, qint64 row, const QVariantHash& values) {
    QStringList sets;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    params << row;
    return db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Pocitadlo = ?").arg(table, sets.join(QStringLiteral(", "))), params);
}

QStringList create_missing_asset_tables(store::Database& db) {
    const QList<store::TableDef> tables{register_table_def(),        posting_rules_table_def(),
                                        small_assets_table_def(),    disposals_table_def(),
                                        code_list_table_def(rooms_table), code_list_table_def(persons_table),
                                        code_list_table_def(groups_table)};
    QStringList created;
    for (const store::TableDef& def : tables) {
        if (db.tableExists(def.name)) continue;
        db.createTable(def);
        created << def.name;
    }
    return created;
}

} // namespace morvel::assets
