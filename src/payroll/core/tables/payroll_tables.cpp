#include "payroll/core/tables/payroll_tables.h"

#include "platform/store/database.h"

#include <stdexcept>

namespace morvel::payroll {

using store::TableBuilder;
using store::TableDef;

namespace {

TableBuilder& numbered(TableBuilder& b, const char* stem, int from, int to,
                       TableBuilder& (TableBuilder::*add)(const QString&)) {
    for (int i = from; i <= to; ++i) (b.*add)(QString::fromLatin1(stem) + QString::number(i));
    return b;
}

TableBuilder& optional_aspects(TableBuilder& b) { return numbered(b, "Volit_", 1, 10, &TableBuilder::integer); }

TableDef attendance_by_day() {
    return TableBuilder("Doch")
        .autoInc("POCITADLO").integer("CISLO_PRACOVNIKA").smallInt("MESIC").smallInt("DEN").number("FOND")
        .text("ZRATKA", 10).text("POPIS", 100).number("ODPRAC").number("NEODPRAC")
        .primaryIndex("Index1", {"POCITADLO"})
        .index("By_Tr1", {"CISLO_PRACOVNIKA", "MESIC", "POCITADLO"});
}

TableDef attendance_by_month() {
    TableBuilder b("Dochazka");
    b.autoInc("Pocitadlo").integer("Cislo_pracovnika").smallInt("Mesic");
    numbered(b, "Hod", 1, 31, &TableBuilder::number);
    for (int day = 1; day <= 31; ++day) b.text(QStringLiteral("Typ%1").arg(day), 1);
    return b.text("Poznamka", 255).number("Suma_hod").integer("Suma_odprac").integer("Suma_neodprac")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {"Cislo_pracovnika", "Mesic", "Pocitadlo"});
}

TableDef pay_list_structure() {
    TableBuilder b("Ridici");
    b.autoInc("Pocitadlo").smallInt("Modul").smallInt("Sloupec").text("text", 30).smallInt("Jake_dny")
        .smallInt("Jake_hodiny").logical("Datum").logical("Stredisko").logical("Vykon").logical("Stroj");
    for (int v = 1; v <= 4; ++v)
        b.text(QStringLiteral("nadpis_%1").arg(v), 15).smallInt(QStringLiteral("predrazeno_%1").arg(v))
            .integer(QStringLiteral("Min_%1").arg(v)).integer(QStringLiteral("Max_%1").arg(v))
            .number(QStringLiteral("Konstanta_%1").arg(v));
    return b.smallInt("var_vyp")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_tr1", {"Modul", "Sloupec", "Pocitadlo"});
}

// Columns 1-155; the structure upgrade adds ZNACKA and DOVOLENA_NEVYCERPANO_HOD. No index: lists
// order by Cislo and locate by Pocitadlo.
TableDef employee_cards() {
    return TableBuilder("Os_karty")
        .autoInc("Pocitadlo").integer("Cislo").integer("Cislo_min_rok").text("Prijmeni", 30)
        .text("Prijmeni_puvodni", 30).text("Jmeno", 20).text("Titul", 15).text("Ulice", 30).text("Bydliste", 30)
        .text("PSC", 6).text("rc", 20).date("narozen").text("Posta", 15).text("Misto_narozeni", 50).date("pomer_od")
        .date("pomer_do").logical("Clenstvi_OS").smallInt("Cely_plat_sporit").number("Sazba_OT")
        .number("Prum_nemoc_0").number("Prum_nemoc_1").number("Prum_nemoc_2").number("Prum_nemoc_3")
        .number("Prum_nemoc_4").number("Prum_nemoc_5").number("Prum_nemoc_6").number("Prum_nemoc_7")
        .number("Prum_nemoc_8").number("Prum_nemoc_9").number("Prum_nemoc_10").number("Prum_nemoc_11")
        .number("Prum_nemoc_12").smallInt("Jake_socialni").smallInt("Jake_zdravotni").smallInt("Jaka_dan")
        .integer("Kdo_plati_dan").logical("Zamestnanec").logical("Duchodce").logical("Student").number("tpd")
        .integer("Staly_plat").integer("Os_oh_1").integer("Os_oh_2").integer("Os_oh_3").integer("Os_oh_4")
        .integer("Os_oh_5").smallInt("Stredisko").smallInt("Vykon").number("Dovolena_nevycerpano")
        .number("Dovolena_narok").smallInt("Vyplatni_misto").smallInt("Osobni_ucet").smallInt("Cislo_zdrav_poj")
        .smallInt("Cislo_penz_fondu").number("penz_fond_podnik_sazba").number("penz_fond_podnik_smlouva")
        .smallInt("Invalidita").integer("Odp_poplatnik").integer("Odp_invalidita").integer("Odp_ostatni")
        .logical("Osamela_osoba").integer("Volit_1").integer("Volit_2").integer("Volit_3").integer("Volit_4")
        .integer("Volit_5").integer("Volit_6").integer("Volit_7").integer("Volit_8").integer("Volit_9")
        .integer("Volit_10").memo("Text_ml").text("Udaj_pro_ISP", 80).text("CSSZ101", 2).text("CSSZ102", 1)
        .text("CSSZ103", 1).smallInt("CSSZ104").text("CSSZ105", 2).text("CSSZ106", 1).text("CSSZ107", 2)
        .number("CSSZ108").text("CSSZ111", 1).text("CSSZ112", 6).text("CSSZ113", 100).text("CSSZ114", 6)
        .text("CSSZ121", 48).text("CSSZ122", 48).text("CSSZ123", 8).text("CSSZ124", 5).text("CSSZ131", 100)
        .text("CSSZ132", 48).text("CSSZ133", 48).text("CSSZ134", 8).text("CSSZ135", 11).text("CSSZ136", 2)
        .text("CSSZ137", 25).logical("Podepsal_prohlaseni").logical("Rocni_zuctovani").number("PdovD4min")
        .number("PdovH4min").number("PdovD1akt").number("PdovD2akt").number("PdovD3akt").number("PdovD4akt")
        .number("PdovH1akt").number("PdovH2akt").number("PdovH3akt").number("PdovH4akt").integer("Odp_manzelka")
        .number("Prum_dov_den").number("Prum_dov_hod").number("Benefit1").number("Benefit2").number("Benefit3")
        .number("Benefit4").number("Benefit5").number("Benefit6").number("Benefit7").number("Benefit8")
        .number("Benefit9").number("Benefit10").number("Benefit11").number("Benefit12").number("Benefit13")
        .integer("Id_rpd").integer("Id_rpd_min").logical("Vzdy_superhruba").logical("KratitPlat")
        .logical("Splnuje_slevy").text("Cssz_druh_cinnosti", 1).logical("Zam_maleho_rozsahu")
        .text("Cnp_specifikace", 1).text("Cssz_insp", 100).text("Cssz_inso", 100).text("AA0750", 20)
        .text("AA0085", 20).text("AA0568", 20).text("AA1598", 20).text("AA1597", 20).text("AA1596", 20)
        .text("AA1595", 20).text("AA1587", 20).text("AA1586", 20).text("AA0745", 20).text("AA1591", 20)
        .text("AA1592", 20).text("AA1593", 20).text("AA1594", 20).text("AA0749", 20).text("AA0603", 20)
        .text("AA0744", 20).text("PROHLASENI_MESICE", 26).logical("NEREZIDENT").text("TYP_SLEVY_SOC", 1)
        .text("klice", 100)
        ;
}

TableDef children() {
    return TableBuilder("Deti")
        .autoInc("Pocitadlo").integer("Cislo_pracovnika").text("Prijmeni", 30).text("Jmeno", 20)
        .text("Bydliste", 30).smallInt("Poradi").date("Datum_narozeni").text("rc", 20).smallInt("Odpocitatelna_dan")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {"Cislo_pracovnika", "rc", "Pocitadlo"});
}

TableDef fixed_items() {
    return TableBuilder("Fixni")
        .autoInc("Pocitadlo").integer("Cislo_pracovnika").smallInt("Sloupec").integer("Kcs").text("Ucet", 20)
        .smallInt("Kod_banky").text("Variabilni", 10).smallInt("Konstantni").text("Specificky", 10)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Cislo", {"Cislo_pracovnika", "Sloupec", "Pocitadlo"})
        .index("By_Sloupec", {"Sloupec", "Cislo_pracovnika", "Pocitadlo"});
}

// Kod_zp comes with the structure upgrade.
TableDef insurers() {
    return TableBuilder("Zdr_poj")
        .autoInc("Pocitadlo").smallInt("Cislo").text("Nazev", 30).text("Ucet", 20).smallInt("Kod_banky")
        .text("Variabilni", 10).smallInt("Konstantni").text("Specificky", 10)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {"Cislo", "Pocitadlo"});
}

TableDef machines() {
    return TableBuilder("Stroje")
        .autoInc("Pocitadlo").integer("Stroj").smallInt("Su").smallInt("Au").smallInt("St").smallInt("Vykon")
        .number("Sazba")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {"Stroj", "Pocitadlo"});
}

TableDef gross_wage_posting_rules() {
    return TableBuilder("Uctuj_hr")
        .autoInc("Pocitadlo").smallInt("Sloupec").smallInt("U1z").smallInt("U2z").smallInt("U3z").smallInt("U4z")
        .smallInt("U1c").smallInt("U2c").smallInt("U3c").smallInt("U4c")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {"Sloupec", "Pocitadlo"});
}

TableDef net_pay_posting_rules() {
    TableBuilder b("Uctuj_ci");
    b.autoInc("Pocitadlo").smallInt("Sloupec");
    return numbered(b, "U", 1, 8, &TableBuilder::smallInt)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {"Sloupec", "Pocitadlo"});
}

TableDef compensations() {
    return TableBuilder("Nahrady")
        .autoInc("Pocitadlo").timestamp("Vytvoreno").timestamp("Zmeneno").integer("Cislo_pracovnika")
        .integer("Id_hrube").smallInt("Mesic").smallInt("Typ_nahrady").smallInt("Typ_obdobi")
        .text("Cislo_dokladu", 10).date("Trvani_od").date("Trvani_do").number("Dnu_kalendarnich")
        .number("Dnu_pracovnich").number("Prum_hod_vydelek").number("Red_hod_vydelek").text("Fond_A", 5)
        .text("Fond_B", 5).text("Fond_C", 5).number("Hod_nahrada_A").number("Hod_nahrada_B").number("Nahrada_A")
        .number("Nahrada_B").number("Celkova_nahrada").smallInt("Vyloucene_dny")
        .primaryIndex("ByPocitadlo", {"Pocitadlo"})
        .index("ByCisPracMesic", {"Cislo_pracovnika", "Mesic"});
}

// Created with Soubor of 20 characters; the structure upgrade widens it to 100.
TableDef submissions() {
    return TableBuilder("epodani")
        .autoInc("Pocitadlo").integer("Cislo_pracovnika").text("Soubor", 20).text("Druh_podani", 10)
        .smallInt("Typ_podani").timestamp("Odeslano").date("Platnost_ke_dni")
        .primaryIndex("ByPocitadlo", {"Pocitadlo"});
}

TableDef external_inputs() {
    return TableBuilder("Vstup_ex")
        .autoInc("Pocitadlo").integer("Cislo_prace").number("Sazba").text("Text", 40)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {"Cislo_prace", "Pocitadlo"});
}

// Working calendars: the day funds of a month are 31 texts "h:mm" joined by ";".
TableDef working_calendars() {
    TableBuilder b("Rpd");
    b.autoInc("Pocitadlo").timestamp("Vytvoreno").timestamp("Zmeneno").integer("Rok").number("TYP").text("Nazev", 30);
    for (int month = 1; month <= 12; ++month) b.text(QStringLiteral("Fond%1").arg(month), 186);
    return b.primaryIndex("Index1", {"Pocitadlo"}).index("ByRokTypNazev", {"Rok", "TYP", "Nazev", "Pocitadlo"});
}

TableDef older_annual_items() {
    return TableBuilder("Rocni")
        .autoInc("Pocitadlo").integer("Cislo_pracovnika").integer("Dodatecny_prijem").integer("Pojistne")
        .integer("Zaloha_na_dan").text("text1", 20).integer("Odpoc_1").text("text2", 20).integer("Odpoc_2")
        .text("text3", 20).integer("Odpoc_3")
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr1", {"Cislo_pracovnika", "Pocitadlo"});
}

// Month tables: no index, rows in the order of appending.
TableDef gross_wages() {
    TableBuilder b("HrubeMM");
    b.autoInc("Pocitadlo").smallInt("Mesic").integer("Cislo_pracovnika").text("Prijmeni", 30).text("Jmeno", 20)
        .smallInt("Modul").smallInt("Sloupec").text("Sloupec_slovy", 30).number("Dny_od").number("Dny_neod")
        .number("Hod_od").number("Hod_neod").number("Hod_vedl").text("Datum", 6).smallInt("Stredisko")
        .smallInt("Vykon").integer("Stroj");
    numbered(b, "Kc", 1, 4, &TableBuilder::number).number("Kc_cel").text("Text", 60);
    return optional_aspects(b);
}

TableDef blocked_values() {
    TableBuilder b("BlokMM");
    b.autoInc("Pocitadlo").integer("Cislo_pracovnika");
    for (const char* kind : {"socialni", "zdravotni", "dan"})
        for (const char* part : {"_zaklad_abs", "_zaklad_dif", "_abs", "_dif"})
            b.integer(QString::fromLatin1(kind) + QString::fromLatin1(part));
    return b;
}

TableDef pay_list() {
    TableBuilder b("ListinMM");
    b.autoInc("Pocitadlo").smallInt("Mesic").integer("Cislo_pracovnika").text("Prijmeni", 30).text("Jmeno", 20)
        .smallInt("Modul").smallInt("Sloupec").text("Co_je_to", 30).number("Hodnota").text("Poznamka", 100);
    return optional_aspects(b).smallInt("Mod_sl");
}

} // namespace

const std::vector<PayrollTable>& payroll_tables() {
    using C = TableCreation;
    static const std::vector<PayrollTable> tables{
        {"Doch", C::FirmOpening, attendance_by_day},
        {"Ridici", C::FirmOpening, pay_list_structure},
        {"Os_karty", C::FirmOpening, employee_cards},
        {"Deti", C::FirmOpening, children},
        {"Fixni", C::FirmOpening, fixed_items},
        {"Zdr_poj", C::FirmOpening, insurers},
        {"Stroje", C::FirmOpening, machines},
        {"Uctuj_hr", C::FirmOpening, gross_wage_posting_rules},
        {"Uctuj_ci", C::FirmOpening, net_pay_posting_rules},
        {"Nahrady", C::FirmOpening, compensations},
        {"epodani", C::FirmOpening, submissions},
        {"Rpd", C::FirmOpening, working_calendars},
        {"Dochazka", C::FirstUse, attendance_by_month},
        {"Vstup_ex", C::FirstUse, external_inputs},
        {"HrubeMM", C::MonthTable, gross_wages},
        {"BlokMM", C::MonthTable, blocked_values},
        {"ListinMM", C::MonthTable, pay_list},
        {"Rocni", C::NotCreated, older_annual_items},
    };
    return tables;
}

const PayrollTable& payroll_table(const QString& name) {
    for (const PayrollTable& t : payroll_tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return t;
    throw std::out_of_range(name.toStdString());
}

QString month_table_name(const QString& stem, int month) {
    return stem + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

TableDef month_table_layout(const QString& name, int month) {
    TableDef def = payroll_table(name + QStringLiteral("MM")).layout();
    def.name = month_table_name(name, month);
    return def;
}

bool create_table_if_missing(store::Database& db, const TableDef& layout) {
    if (db.tableExists(layout.name)) return false;
    db.createTable(layout);
    return true;
}

QStringList create_missing_payroll_tables(store::Database& db) {
    QStringList created;
    for (const PayrollTable& t : payroll_tables())
        if (t.creation == TableCreation::FirmOpening && create_table_if_missing(db, t.layout())) created << t.name;
    return created;
}

} // namespace morvel::payroll
