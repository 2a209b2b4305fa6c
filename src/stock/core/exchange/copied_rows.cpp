/*
 * Picks the columns of a card or movement row that go along when the row is copied to another
 * table. Each kind has a list of columns that are always carried and a list carried only when a
 * test finds content. The functions returning column names and those copying rows use the same
 * lists, so a caller can read exactly the columns that the copy will look for.
 */
#include "stock/core/exchange/copied_rows.h"

#include <QMetaType>

namespace morvel::stock {

namespace {

const QStringList card_always{"sklad", "mat_sk", "Nomenklatura", "Nazev", "MJ", "mnozstvi", "cena_skladova",
                              "Kcs_celkem"};
const QStringList movement_always{"ucetni_obdobi", "pohyb", "datum",    "sklad", "mat_sk",    "Nomenklatura",
                                  "Nazev",         "MJ",    "doklad",   "mnozstvi", "cena",   "celkem_Kc",
                                  "Text",          "stav_mno", "stav_Kc", "adr1",  "adr2",     "adr3", "adr4"};
const QStringList movement_when_given{"Stredisko", "Vykon",    "ind_1",      "ind_2",
                                      "ind_3",     "ind_4",    "dod_list",   "odberatel",
                                      "odb_misto", "prodejni_cena_bez_DPH", "procento_DPH", "cis_fa",
                                      "polozka_ucetnictvi"};

// Builds the names from price level and prefix, for example "DPH_" and "B" to "DPH_B". Three
// levels with five prefixes make 15 columns, and the VAT rate and the six last-movement columns
// bring the list to 22.
QStringList card_when_not_zero() {
    QStringList columns{"proc_DPH"};
    for (const char* level : {"A", "B", "C"})
        for (const char* prefix : {"proc_skl_prir_", "skladova_prirazka_", "prodejni_cena_bez_DPH_", "DPH_",
                                   "prodejni_cena_s_DPH_"})
            columns << QLatin1String(prefix) + QLatin1String(level);
    columns << QStringList{"posl_prijem_datum", "posl_vydej_datum", "posl_prijem_doklad", "posl_prijem_pohyb",
                           "posl_vydej_doklad", "posl_vydej_pohyb"};
    return columns;
}

// Numbers count as empty at 0, and text when only spaces remain. A value of any other type counts
// as content unless it is null, so a type not listed here is carried over.
bool zero_or_blank(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: return v.toDouble() == 0;
    case QMetaType::QString: return v.toString().trimmed().isEmpty();
    default: return false;
    }
}

QVariantHash copied(const QVariantHash& row, const QStringList& always, const QStringList& optional,
                    bool (*skip)(const QVariant&)) {
    QVariantHash out;
    // A column missing from the row yields an invalid value here and is still inserted, so the
    // result has a key for each always-carried column. In the optional loop both tests treat such
    // a value as empty and leave it out.
    for (const QString& c : always) out.insert(c, row.value(c));
    for (const QString& c : optional)
        if (!skip(row.value(c))) out.insert(c, row.value(c));
    return out;
}

// Movements use this weaker test so that a real zero survives: a movement's procento_DPH of 0 is
// copied, while a card's proc_DPH of 0 is dropped.
bool is_null(const QVariant& v) { return v.isNull(); }

} // namespace

QStringList copied_card_columns() { return card_always + card_when_not_zero(); }
QStringList copied_movement_columns() { return movement_always + movement_when_given; }

QVariantHash copied_card(const QVariantHash& row) {
    static const QStringList optional = card_when_not_zero();
    return copied(row, card_always, optional, zero_or_blank);
}

QVariantHash copied_movement(const QVariantHash& row) {
    return copied(row, movement_always, movement_when_given, is_null);
}

} // namespace morvel::stock
