#include "service/core/maintenance/reindexing.h"

#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/table_queries.h"

#include <optional>

namespace morvel::service {

namespace {

// The journal's ten secondary indexes, in their order.
const char* const journal_indexes[10][2] = {
    {"By_Tr1", "Rok_zuctovani;Mesic_Zuctovani;Davka;Pocitadlo"},
    {"By_Tr2", "Rok_zuctovani;Mesic_Zuctovani;Datum_Zuctovani;Pocitadlo"},
    {"By_Tr3", "Rok_zuctovani;Mesic_Zuctovani;Doklad;Pocitadlo"},
    {"By_Tr4", "Su;Au;St;Rok_zuctovani;Mesic_Zuctovani;Doklad;Pocitadlo"},
    {"By_Tr5", "Rok_zuctovani;Mesic_Zuctovani;Su;Au;St;Vykon;Pocitadlo"},
    {"By_Tr6", "Su;Au;St;Vykon;Pocitadlo"},
    {"By_Tr7", "Rok_zuctovani;Mesic_Zuctovani;Su;Au;Kcs;Pocitadlo"},
    {"By_Tr8", "Su;Au;Kcs;Pocitadlo"},
    {"By_Tr9", "Rok_zuctovani;Mesic_Zuctovani;Kcs;Pocitadlo"},
    {"By_Tr10", "Kcs;Pocitadlo"},
};

QList<ListedIndex> build_list() {
    QList<ListedIndex> list{
        {"Vuradur", "Odb_mist", "", 1, "Pocitadlo"},
        {"Vuradur", "Odb_mist", "By_tr1", 2, "Odberatel;Odb_misto;Pocitadlo"},
        {"Mzdy", "Ridici", "", 1, "Pocitadlo"},
        {"Mzdy", "Ridici", "By_tr1", 2, "Modul;Sloupec;Pocitadlo"},
        {"Mzdy", "Deti", "", 1, "Pocitadlo"},
        {"Mzdy", "Deti", "By_tr1", 2, "Cislo_pracovnika;rc;Pocitadlo"},
        {"Mzdy", "Fixni", "", 1, "Pocitadlo"},
        {"Mzdy", "Fixni", "By_Cislo", 2, "Cislo_pracovnika;Sloupec;Pocitadlo"},
        {"Mzdy", "Fixni", "By_Sloupec", 2, "Sloupec;Cislo_pracovnika;Pocitadlo"},
        {"Mzdy", "Zdr_poj", "", 1, "Pocitadlo"},
        {"Mzdy", "Zdr_poj", "By_tr1", 2, "Cislo;Pocitadlo"},
        {"Mzdy", "Stroje", "", 1, "Pocitadlo"},
        {"Mzdy", "Stroje", "By_tr1", 2, "Stroj;Pocitadlo"},
        {"Mzdy", "Uctuj_hr", "", 1, "Pocitadlo"},
        {"Mzdy", "Uctuj_hr", "By_tr1", 2, "Sloupec;Pocitadlo"},
        {"Mzdy", "Uctuj_ci", "", 1, "Pocitadlo"},
        {"Mzdy", "Uctuj_ci", "By_tr1", 2, "Sloupec;Pocitadlo"},
        {"Mzdy", "Vstup_ex", "", 1, "Pocitadlo"},
        {"Mzdy", "Vstup_ex", "By_tr1", 2, "Cislo_prace;Pocitadlo"},
        {"Mzdy", "Rocni", "", 1, "Pocitadlo"},
        {"Mzdy", "Rocni", "By_tr1", 2, "Cislo_pracovnika;Pocitadlo"},
        {"Mzdy", "Isp", "", 1, "Pocitadlo"},
        {"Mzdy", "Isp", "By_cislo", 2, "U3;Jmeno"},
        {"Mzdy", "Isp", "By_jmeno", 2, "Jmeno;U3"},
        {"Mzdy", "Nahrady", "", 1, "Pocitadlo"},
        {"Mzdy", "Nahrady", "ByCisPracMesic", 2, "Cislo_pracovnika; Mesic"},
        {"Mzdy", "Rpd", "", 1, "Pocitadlo"},
        {"Mzdy", "Rpd", "ByRokTypNazev", 2, "Rok; Typ; Nazev"},
        {"Mzdy", "epodani", "", 1, "Pocitadlo"},
        {"Ucet", "Osnova", "", 1, "Pocitadlo"},
        {"Ucet", "Osnova", "By_Ucet", 2, "Su; Au; Pocitadlo"},
        {"Ucet", "Vykony", "", 1, "Pocitadlo"},
        {"Ucet", "Vykony", "By_Vykon", 2, "Vykon;Pocitadlo"},
        {"Ucet", "Stredisk", "", 1, "Pocitadlo"},
        {"Ucet", "Stredisk", "By_Stred", 2, "Stred;Pocitadlo"},
        {"Ucet", "Texty", "", 1, "Pocitadlo"},
        {"Ucet", "Texty", "By_Ucty", 2, "Ucty;Pocitadlo"},
        {"Ucet", "Souvztaz", "", 1, "Pocitadlo"},
        {"Ucet", "Souvztaz", "By_tr1", 2, "Podvojnost;Pocitadlo"},
        {"Ucet", "Rezie", "", 1, "Pocitadlo"},
        {"Ucet", "Rezie", "By_Tisk", 2, "Radek;Index;U3;U4;Pocitadlo"},
        {"Ucet", "Min_rok", "", 1, "Pocitadlo"},
        {"Ucet", "Min_rok", "By_Ucet", 2, "U3;U4;U1;U2;Pocitadlo"},
        {"Ucet", "Vzorec", "", 1, "Pocitadlo"},
        {"Ucet", "Vzorec", "By_vzorec", 2, "Cislo_vzorce;Poradi;Pocitadlo"},
        {"Ucet", "Kalk_jed", "", 1, "Pocitadlo"},
        {"Ucet", "Kalk_jed", "By_Cislo", 2, "Cislo;Pocitadlo"},
        {"Ucet", "Rid-DPH", "", 1, "Pocitadlo"},
        {"Ucet", "Rid-DPH", "By_radek", 2, "Radek;SU;AU;Pocitadlo"},
        {"Ucet", "Uctovano", "", 1, "Pocitadlo"},
    };
    for (const auto& journal : journal_indexes) list.append({"Ucet", "Uctovano", journal[0], 2, journal[1]});
    list.append({
        {"Inv_maj", "Daz", "", 1, "Pocitadlo"},
        {"Inv_maj", "Daz", "By_cislo", 2, "Inv_cislo;Pocitadlo"},
        {"Inv_maj", "Daz", "By_st", 2, "Stredisko;Inv_cislo;Pocitadlo"},
        {"Inv_maj", "Daz", "By_ucet", 2, "Ucetni_skupina;Inv_cislo;Pocitadlo"},
        {"Inv_maj", "Daz", "By_skp", 2, "Skp;Inv_cislo;Pocitadlo"},
        {"Inv_maj", "Daz", "By_nazev", 2, "Nazev;Inv_cislo;Pocitadlo"},
        {"Inv_maj", "Daz", "By_dan", 2, "Danova_skupina;Inv_cislo;Pocitadlo"},
        {"Inv_maj", "Daz", "By_uc_skup", 2, "Odpisova_skupina;Inv_cislo;Pocitadlo"},
        {"Inv_maj", "Pred_daz", "", 1, "Pocitadlo"},
        {"Inv_maj", "Pred_daz", "By_ucet", 2, "kod;U1;U2;U3;U4;U5;U6;U7;U8;Pocitadlo"},
        {"Inv_maj", "Dhim", "", 1, "Pocitadlo"},
        {"Inv_maj", "Dhim", "By_Cislo", 2, "Cislo;Pocitadlo"},
        {"Inv_maj", "Dhim", "By_Stred", 2, "Stred;Cislo;Pocitadlo"},
        {"Inv_maj", "Dhim", "By_Mistnost", 2, "Mistnost;Cislo;Pocitadlo"},
        {"Inv_maj", "Dhim", "By_Osoba", 2, "Osoba;Cislo;Pocitadlo"},
        {"Inv_maj", "Dhim", "By_Skupina", 2, "Skupina;Cislo;Pocitadlo"},
        {"Inv_maj", "Dhim", "By_Nazev", 2, "Nazev;Pocitadlo"},
        {"Inv_maj", "Mistnost", "", 1, "Pocitadlo"},
        {"Inv_maj", "Mistnost", "By_Cislo", 2, "Cislo;Pocitadlo"},
        {"Inv_maj", "Osoby", "", 1, "Pocitadlo"},
        {"Inv_maj", "Osoby", "By_Cislo", 2, "Cislo;Pocitadlo"},
        {"Inv_maj", "Skupiny", "", 1, "Pocitadlo"},
        {"Inv_maj", "Skupiny", "By_Cislo", 2, "Cislo;Pocitadlo"},
        {"Inv_maj", "Dhim_vyr", "", 1, "Pocitadlo"},
        {"Inv_maj", "Dhim_vyr", "By_Mesic", 2, "Mes_vyr;Cislo;Pocitadlo"},
        {"Zudodo", "Skupiny", "", 1, "Pocitadlo"},
        {"Zudodo", "Skupiny", "By_skupina", 2, "Skupina;Pocitadlo"},
        {"Zudodo", "Druh_poh", "", 1, "Pocitadlo"},
        {"Zudodo", "Druh_poh", "By_pohyb", 2, "pohyb;Pocitadlo"},
        {"Zudodo", "Cenik", "", 1, "Pocitadlo"},
        {"Zudodo", "Cenik", "By_tr1", 2, "sklad;mat_sk;nomenklatura;Pocitadlo"},
        {"Zudodo", "Cenik", "By_tr2", 2, "mat_sk;nomenklatura;Pocitadlo"},
        {"Zudodo", "Cenik", "By_tr3", 2, "nomenklatura;Pocitadlo"},
        {"Zudodo", "Cenik", "By_tr4", 2, "sklad;mat_sk;nazev;Pocitadlo"},
        {"Zudodo", "Cenik", "By_tr5", 2, "mat_sk;nazev;Pocitadlo"},
        {"Zudodo", "Cenik", "By_tr6", 2, "nazev;Pocitadlo"},
        {"Zudodo", "Pohyby", "", 1, "Pocitadlo"},
        {"Zudodo", "Pohyby", "By_tr1", 2, "Ucetni_obdobi;Sklad;Nomenklatura;Pohyb;Vykon;Pocitadlo"},
        {"Zudodo", "Pohyby", "By_tr2", 2, "Ucetni_obdobi;Nomenklatura;Pohyb;Vykon;Pocitadlo"},
        {"Zudodo", "Pohyby", "By_tr3", 2, "Sklad;Nomenklatura;Ucetni_obdobi;Pohyb;Vykon;Pocitadlo"},
        {"Zudodo", "Pohyby", "By_tr4", 2, "Nomenklatura;Pohyb;Ucetni_obdobi;Pocitadlo"},
        {"Zudodo", "Pohyby", "By_tr5", 2, "Nomenklatura;Ucetni_obdobi;Pohyb;Pocitadlo"},
        {"Zudodo", "Pohyby", "By_tr6", 2, "Vykon;Ucetni_obdobi;Nomenklatura;Sklad;Pocitadlo"},
        {"Zudodo", "Pohyby", "By_tr7", 2, "Nomenklatura;Datum;Pocitadlo"},
        {"Zudodo", "Pohyby", "By_tr8", 2, "Odberatel;Ucetni_obdobi;Nomenklatura;Pohyb;Pocitadlo"},
        {"Zudodo", "Pohyby", "By_tr9", 2, "Ucetni_obdobi;Mat_sk;Pohyb;Pocitadlo"},
        {"Zudodo", "Pohyby", "By_tr10", 2, "Mat_sk;Pohyb;Nomenklatura;Pocitadlo"},
        {"Zodoziv", "Pohyby", "", 1, "Pocitadlo"},
        {"Zodoziv", "Pohyby", "By_cislo", 2, "Cislo;Pocitadlo"},
        {"Zodoziv", "Kateg", "", 1, "Pocitadlo"},
        {"Zodoziv", "Kateg", "By_Cislo", 2, "Cislo;Pocitadlo"},
        {"Zodoziv", "Staje", "", 1, "Pocitadlo"},
        {"Zodoziv", "Staje", "By_Staj", 2, "Staj;Pocitadlo"},
        {"Zodoziv", "Predpis", "", 1, "Pocitadlo"},
        {"Zodoziv", "Predpis", "By_Kategorie", 2, "Kategorie;Pohyb;Pocitadlo"},
        {"Zodoziv", "Predpis", "By_Pohyb", 2, "Pohyb;Kategorie;Pocitadlo"},
        {"Zodoziv", "Dod_odb", "", 1, "Pocitadlo"},
        {"Zodoziv", "Dod_odb", "By_Cislo", 2, "Dod_odb;Pocitadlo"},
        {"Zodoziv", "Ue_skot", "", 1, "Pocitadlo"},
        {"Zodoziv", "Ue_skot", "By_tr1", 2, "Datum_zapisu;Pocitadlo"},
        {"Zodoziv", "Ue_skot", "By_tr2", 2, "Pohyb_zodoziv;Inv_cislo;Pocitadlo"},
        {"Zodoziv", "Ue_skot", "By_tr3", 2, "Inv_cislo;Pohyb_zodoziv;Pocitadlo"},
        {"Zodoziv", "Ue_skot", "By_tr4", 2, "Staj_UE;Inv_cislo;Pocitadlo"},
    });
    return list;
}

QStringList listed_fields(const char* fields) {
    QStringList names = QString::fromLatin1(fields).split(u';', Qt::SkipEmptyParts);
    for (QString& name : names) name = name.trimmed();
    return names;
}

const store::IndexDef* existing_index(const store::TableDef& def, const ListedIndex& listed) {
    for (const store::IndexDef& index : def.indexes) {
        if (listed.kind == 1 ? index.primary : index.name.compare(QLatin1String(listed.name), Qt::CaseInsensitive) == 0)
            return &index;
    }
    return nullptr;
}

// The index the list asks for, in the table's own spelling of its fields. Nothing when it is the
// key a counter already gives the table (its rows are numbered uniquely by it).
std::optional<store::IndexDef> index_from_list(const store::TableDef& def, const ListedIndex& listed) {
    store::IndexDef index;
    for (const QString& field : listed_fields(listed.fields)) {
        const store::FieldDef* f = def.field(field);
        index.fields << (f ? f->name : field);
    }
    if (listed.kind == 1) {
        const store::FieldDef* only = index.fields.size() == 1 ? def.field(index.fields[0]) : nullptr;
        if (only && only->type == store::FieldType::AutoInc) return std::nullopt;
        index.name = QStringLiteral("Primary");
        index.primary = index.unique = true;
    } else {
        index.name = QLatin1String(listed.name);
        index.caseInsensitive = true;
    }
    return index;
}

void reindex_table(store::Database& db, const QString& table, const QList<ListedIndex>& indexes) {
    const store::TableDef def = db.tableDef(table);
    db.transaction(
        [&] {
            for (const ListedIndex& listed : indexes) {
                if (const store::IndexDef* own = existing_index(def, listed)) {
                    db.dropIndex(table, own->name);
                    add_table_index(db, table, *own);
                } else if (const auto made = index_from_list(def, listed)) {
                    add_table_index(db, table, *made);
                }
            }
        },
        {table});
}

} // namespace

const QList<ListedIndex>& reindexed_indexes() {
    static const QList<ListedIndex> list = build_list();
    return list;
}

void reindex_firm(const QString& firm_folder, const std::function<void(const QString& table)>& failed) {
    const QList<ListedIndex>& list = reindexed_indexes();
    for (qsizetype first = 0; first < list.size();) {
        // The list holds each table's indexes together, in the order they are built.
        qsizetype end = first;
        while (end < list.size() && qstrcmp(list[end].folder, list[first].folder) == 0 &&
               qstrcmp(list[end].table, list[first].table) == 0)
            ++end;
        const QList<ListedIndex> indexes = list.mid(first, end - first);
        first = end;
        const QString table = QLatin1String(indexes.front().table);
        const QString folder = find_entry(firm_folder, QLatin1String(indexes.front().folder));
        if (folder.isEmpty() || find_entry(folder, table + QStringLiteral(".db")).isEmpty()) continue;
        try {
            store::Database db(folder);
            reindex_table(db, table, indexes);
        } catch (const std::exception&) {
            if (failed) failed(table);
        }
    }
}

} // namespace morvel::service
