#include "ledger/core/tables/journal_table.h"

namespace morvel::ledger {

namespace {

void add_journal_columns(store::TableBuilder& b) {
    b.autoInc("Pocitadlo")
        .smallInt("Mesic_zuctovani")
        .smallInt("Rok_zuctovani")
        .smallInt("Davka")
        .date("Datum_Zuctovani")
        .integer("Doklad")
        .smallInt("Su")
        .smallInt("Au")
        .smallInt("St")
        .smallInt("Vykon")
        .number("Kcs_MD")
        .number("Kcs_Dal")
        .text("Text", 30)
        .number("Cfa")
        .integer("Kalk_jed")
        .number("Nj1")
        .number("Nj2")
        .text("Puvod", 21)
        .timestamp("Datum_Zapisu")
        .date("Datum_vystaveni")
        .date("Datum_splatnosti")
        .integer("Dod_odb")
        .text("A1", 30)
        .text("A2", 30)
        .text("A3", 30)
        .text("A4", 30)
        .number("Kcs")
        .date("Datum_Zdanitelneho_plneni")
        .smallInt("DPH22_kod")
        .number("DPH22_Kcs")
        .number("DPH22_zaklad")
        .smallInt("DPH5_kod")
        .number("DPH5_Kcs")
        .number("DPH5_zaklad")
        .text("DPH_Doklad", 60)
        .text("Dic", 15)
        .text("Banka", 25)
        .smallInt("DPH10_kod")
        .number("DPH10_kcs")
        .number("DPH10_zaklad")
        .text("KH_SEKCE", 4)
        .date("DATUM_PD")
        .smallInt("KH_PREDMET")
        .smallInt("KH_REZIM")
        .logical("KH_POMER")
        .logical("KH_44ZDPH");
}

void add_journal_indexes(store::TableBuilder& b) {
    const QString y = QStringLiteral("Rok_zuctovani");
    const QString m = QStringLiteral("Mesic_Zuctovani");
    b.primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {y, m, "Davka", "Pocitadlo"})
        .index("By_Tr2", {y, m, "Datum_Zuctovani", "Pocitadlo"})
        .index("By_Tr3", {y, m, "Doklad", "Pocitadlo"})
        .index("By_Tr4", {"Su", "Au", "St", y, m, "Doklad", "Pocitadlo"})
        .index("By_Tr5", {y, m, "Su", "Au", "St", "Vykon", "Pocitadlo"})
        .index("By_Tr6", {"Su", "Au", "St", "Vykon", "Pocitadlo"})
        .index("By_Tr7", {y, m, "Su", "Au", "Kcs", "Pocitadlo"})
        .index("By_Tr8", {"Su", "Au", "Kcs", "Pocitadlo"})
        .index("By_Tr9", {y, m, "Kcs", "Pocitadlo"})
        .index("By_Tr10", {"Kcs", "Pocitadlo"});
    // Balances by account read this index alone, never the rows.
    b.index(journal_balances_index.name, journal_balances_index.fields);
}

} // namespace

store::TableDef journal_table_def() {
    store::TableBuilder b(journal_table_name);
    add_journal_columns(b);
    b.smallInt("Kontrola");  // reserved: nothing writes or reads it
    add_journal_indexes(b);
    return b.build();
}

store::TableDef journal_like_table_def(const QString& table_name, bool with_indexes) {
    store::TableBuilder b(table_name);
    add_journal_columns(b);
    if (with_indexes) add_journal_indexes(b);
    return b.build();
}

} // namespace morvel::ledger
