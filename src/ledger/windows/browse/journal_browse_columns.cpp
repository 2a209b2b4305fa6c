#include "ledger/windows/browse/journal_browse_columns.h"

#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

namespace {

enum class Shown { Plain, Amount, Number };

struct ColumnDef {
    const char* field;
    const char* title;
    Shown shown = Shown::Plain;
};

// Titles not listed in the grid's own column list are the fields' display labels.
const ColumnDef column_defs[] = {
    {"Pocitadlo", "Poř.č."},
    {"Mesic_zuctovani", "měs."},
    {"Rok_zuctovani", "rok "},
    {"Davka", "dávka"},
    {"Datum_Zuctovani", "datum"},
    {"Doklad", "doklad"},
    {"Su", "SU"},
    {"Au", "AU"},
    {"St", "střed"},
    {"Vykon", "výkon"},
    {"Kcs_MD", "Kč  Má  dáti", Shown::Amount},
    {"Kcs_Dal", "Kč  Dal", Shown::Amount},
    {"Text", "t  e  x  t"},
    {"BANKA", "Banka"},
    {"Cfa", "číslo  faktury", Shown::Number},
    {"Kalk_jed", "kalkul. jed."},
    {"Nj1", "natur. jed. 1", Shown::Number},
    {"Nj2", "natur. jed. 2", Shown::Number},
    {"Puvod", "původ  účetní  položky"},
    {"Datum_Zapisu", "datum  prvot.  zápisu"},
    {"Datum_vystaveni", "datum vystavení"},
    {"Datum_splatnosti", "datum splatnosti"},
    {"Dod_odb", "dod./odb."},
    {"A1", "první řádek adresy"},
    {"A2", "druhý řádek adresy"},
    {"A3", "třetí řádek adresy"},
    {"A4", "čtvrtý řádek adresy"},
    {"Datum_Zdanitelneho_plneni", "datum zdan.plnění"},
    {"DPH22_kod", "DPH1 kód"},
    {"DPH22_zaklad", "DPH1 základ", Shown::Amount},
    {"DPH22_Kcs", "DPH1 Kč", Shown::Amount},
    {"DPH5_kod", "DPH2 kód"},
    {"DPH5_zaklad", "DPH2 základ", Shown::Amount},
    {"DPH5_Kcs", "DPH2 Kč", Shown::Amount},
    {"DPH10_KOD", "DPH3 kód"},
    {"DPH10_ZAKLAD", "DPH3 základ", Shown::Amount},
    {"DPH10_KCS", "DPH3 Kč", Shown::Amount},
    {"DPH_DOKLAD", "DPH Doklad"},
    {"DIC", "DIČ"},
    {"DATUM_PD", "Přijetí dokl."},
    {"KH_SEKCE", "Sekce KH"},
    {"KH_PREDMET", "KH předmět"},
    {"KH_REZIM", "KH režim"},
    {"KH_POMER", "KH poměr"},
    {"KH_44ZDPH", "KH §44 ZDPH"},
};

// The list of filtered rows: the work table's columns under the list's own titles.
const ColumnDef selection_column_defs[] = {
    {"Pocitadlo", "Poř.č."},
    {"Mesic_zuctovani", "měs."},
    {"Rok_zuctovani", "rok"},
    {"Davka", "dávka"},
    {"Datum_Zuctovani", "datum"},
    {"Doklad", "doklad"},
    {"Su", "SU"},
    {"Au", "AU"},
    {"St", "střed"},
    {"Vykon", "výkon"},
    {"Kcs_MD", "Kč Má dáti", Shown::Amount},
    {"Kcs_Dal", "Kč Dal", Shown::Amount},
    {"Text", "t e x t"},
    {"Cfa", "číslo faktury", Shown::Number},
    {"Kalk_jed", "kalkul.jed."},
    {"Nj1", "natur. jed. 1", Shown::Number},
    {"Nj2", "natur. jed. 2", Shown::Number},
    {"Puvod", "původ účetní položky"},
    {"Datum_Zapisu", "datum prvot. zápisu"},
    {"Datum_vystaveni", "datum vystavení"},
    {"Datum_splatnosti", "datum splatnosti"},
    {"Dod_odb", "dod./odb."},
    {"A1", "první řádek adresy"},
    {"A2", "druhý řádek adresy"},
    {"A3", "třetí řádek adresy"},
    {"A4", "čtvrtý řádek adresy"},
    {"Datum_Zdanitelneho_plneni", "datum zdan.plnění"},
    {"DPH22_kod", "DPH19 kód"},
    {"DPH22_Kcs", "DPH19 Kč", Shown::Amount},
    {"DPH22_zaklad", "DPH19 základ", Shown::Amount},
    {"DPH5_kod", "DPH5 kód"},
    {"DPH5_Kcs", "DPH5 Kč", Shown::Amount},
    {"DPH5_zaklad", "DPH5 základ", Shown::Amount},
    {"DPH_Doklad", "DPH doklad"},
};

QString amount_text(const QVariant& v) {
    return v.isNull() ? QString() : format_grouped(v.toDouble());
}
QString number_text(const QVariant& v) {
    return v.isNull() ? QString() : round2_to_text(v.toDouble());
}

bool is_numeric(const store::FieldDef* f) {
    using store::FieldType;
    return f &&
           (f->type == FieldType::Number || f->type == FieldType::Money || f->type == FieldType::SmallInt ||
            f->type == FieldType::Integer || f->type == FieldType::AutoInc);
}

template <std::size_t N>
QList<store::TableModel::Column> columns_of(const ColumnDef (&defs)[N], const store::TableDef& journal) {
    QList<store::TableModel::Column> columns;
    for (const ColumnDef& def : defs) {
        const QString field = QString::fromLatin1(def.field);
        store::TableModel::Column c{
            field, QString::fromUtf8(def.title), {}, Qt::AlignLeft | Qt::AlignVCenter};
        if (def.shown == Shown::Amount) c.format = amount_text;
        if (def.shown == Shown::Number) c.format = number_text;
        if (is_numeric(journal.field(field))) c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        columns << c;
    }
    return columns;
}

} // namespace

QList<store::TableModel::Column> journal_browse_columns(const store::TableDef& journal) {
    return columns_of(column_defs, journal);
}

QList<store::TableModel::Column> selection_list_columns(const store::TableDef& work_table) {
    return columns_of(selection_column_defs, work_table);
}

} // namespace morvel::ledger
