#include "shared/core/table_upgrade/upgrade_steps.h"

namespace morvel::table_upgrade {

namespace {

using store::FieldDef;
using store::FieldType;

// A small-integer account column that is added with 0 in every row.
void add_zero_account(UpgradeFolder& f, const QString& table, const char* column) {
    const QString name = QString::fromLatin1(column);
    f.step(table, name, [&] {
        if (!f.missing(table, name)) return;
        f.add_missing(table, {FieldDef::of(name, FieldType::SmallInt)});
        f.db().exec(QStringLiteral("UPDATE %1 SET %2 = 0").arg(table, name));
    });
}

void upgrade_small_assets(UpgradeFolder& f, const QString& table) {
    add_zero_account(f, table, "MAJ_UCET_SU");
    add_zero_account(f, table, "MAJ_UCET_AU");
    f.step(table, QStringLiteral("CISLO"), [&] {
        if (f.not_text(table, QStringLiteral("cislo"))) f.make_text(table, QStringLiteral("CISLO"), 20);
    });
    f.step(table, QStringLiteral("KLICE"), [&] { f.add_missing(table, {FieldDef::text("KLICE", 100)}); });
}

void upgrade_register(UpgradeFolder& f) {
    const QString t = QStringLiteral("daz");
    f.step(t, QStringLiteral("INV_CISLO"), [&] {
        if (f.not_text(t, QStringLiteral("inv_cislo"))) f.make_text(t, QStringLiteral("INV_CISLO"), 20);
    });
    f.step(t, QStringLiteral("cz_c"), [&] { f.add_missing(t, {FieldDef::text("cz_c", 8)}); });
    f.step(t, QStringLiteral("zbytkova_hodnota"), [&] {
        if (!f.missing(t, QStringLiteral("zbytkova_hodnota"))) return;
        f.add_missing(t, {FieldDef::of("zbytkova_hodnota", FieldType::Number),
                          FieldDef::of("maj_ucet_su", FieldType::SmallInt),
                          FieldDef::of("maj_ucet_au", FieldType::SmallInt)});
    });
    f.step(t, QStringLiteral("Nazev"), [&] {
        if (f.text_width(t, QStringLiteral("nazev")) < 60) f.make_text(t, QStringLiteral("Nazev"), 60);
    });
}

struct TableIndexes {
    const char* table;
    QList<store::IndexDef> indexes;
};

store::IndexDef primary() { return {QStringLiteral("Index1"), {QStringLiteral("Pocitadlo")}, true, true}; }

store::IndexDef by(const char* name, const QStringList& fields) {
    store::IndexDef ix{QString::fromLatin1(name), fields};
    ix.caseInsensitive = true;
    return ix;
}

QList<TableIndexes> asset_indexes() {
    const QList<store::IndexDef> by_number{primary(), by("By_Cislo", {"Cislo", "Pocitadlo"})};
    const QStringList inv{"Inv_cislo", "Pocitadlo"};
    auto after = [&](const char* first) { return QStringList{QString::fromLatin1(first)} + inv; };
    return {
        {"Dhim",
         {primary(), by("By_Cislo", {"Cislo", "Pocitadlo"}), by("By_Stred", {"Stred", "Cislo", "Pocitadlo"}),
          by("By_Mistnost", {"Mistnost", "Cislo", "Pocitadlo"}), by("By_Osoba", {"Osoba", "Cislo", "Pocitadlo"}),
          by("By_Skupina", {"Skupina", "Cislo", "Pocitadlo"}), by("By_Nazev", {"Nazev", "Pocitadlo"})}},
        {"Dhim_vyr", {primary(), by("By_Mesic", {"Mes_vyr", "Cislo", "Pocitadlo"})}},
        {"Daz",
         {primary(), by("By_cislo", inv), by("By_st", after("Stredisko")), by("By_ucet", after("Ucetni_skupina")),
          by("By_skp", after("Skp")), by("By_nazev", after("Nazev")), by("By_dan", after("Danova_skupina")),
          by("By_uc_skup", after("Odpisova_skupina"))}},
        {"Pred_daz",
         {primary(), by("By_ucet", {"kod", "U1", "U2", "U3", "U4", "U5", "U6", "U7", "U8", "Pocitadlo"})}},
        {"Mistnost", by_number},
        {"Osoby", by_number},
        {"Skupiny", by_number},
    };
}

} // namespace

void upgrade_assets(UpgradeFolder& inv_maj) {
    for (const char* table : {"dhim", "dhim_vyr"})
        if (inv_maj.has(QString::fromLatin1(table))) upgrade_small_assets(inv_maj, QString::fromLatin1(table));
    if (inv_maj.has(QStringLiteral("daz"))) upgrade_register(inv_maj);
    for (const TableIndexes& t : asset_indexes()) {
        const QString table = QString::fromLatin1(t.table);
        if (!inv_maj.has(table)) continue;
        for (const store::IndexDef& index : t.indexes) inv_maj.ensure_index(table, index);
    }
}

} // namespace morvel::table_upgrade
