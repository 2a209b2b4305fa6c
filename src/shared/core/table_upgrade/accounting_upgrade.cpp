#include "shared/core/table_upgrade/upgrade_steps.h"

#include "shared/core/statement_model_lines.h"

namespace morvel::table_upgrade {

namespace {

using store::FieldDef;
using store::FieldType;

void upgrade_journal(UpgradeFolder& f) {
    const QString t = QStringLiteral("uctovano");
    store::Database& db = f.db();
    f.step(t, QStringLiteral("DPH_DOKLAD"), [&] {
        if (!f.not_text(t, QStringLiteral("dph_doklad"))) return;
        f.make_text(t, QStringLiteral("DPH_DOKLAD"), 60);
        db.exec(QStringLiteral("UPDATE uctovano SET DPH_DOKLAD = NULL WHERE DPH_DOKLAD = '0'"));
    });
    f.step(t, QStringLiteral("DATUM_PD"), [&] {
        if (!f.missing(t, QStringLiteral("datum_pd"))) return;
        f.add_missing(t, {FieldDef::of("DATUM_PD", FieldType::Date), FieldDef::text("KH_SEKCE", 4),
                          FieldDef::of("KH_PREDMET", FieldType::SmallInt), FieldDef::of("KH_REZIM", FieldType::SmallInt),
                          FieldDef::of("KH_POMER", FieldType::Logical), FieldDef::of("KH_44ZDPH", FieldType::Logical)});
        db.exec(QStringLiteral("UPDATE uctovano SET KH_SEKCE = NULL, DATUM_PD = DATUM_VYSTAVENI, KH_PREDMET = 0, "
                               "KH_REZIM = 0, KH_POMER = 0, KH_44ZDPH = 0"));
    });
    f.step(t, QStringLiteral("POCET_OPRAV"), [&] {
        if (f.missing(t, QStringLiteral("pocet_oprav"))) return;
        db.exec(QStringLiteral("DELETE FROM uctovano WHERE substr(PUVOD, 1, 8) = 'OPRAVENO'"));
        for (const char* column : {"POCET_OPRAV", "PROTI_SU", "PROTI_AU", "PROTI_ST", "PROTI_VYKON"})
            if (!f.missing(t, QString::fromLatin1(column))) db.dropField(t, QString::fromLatin1(column));
    });
    f.step(t, QStringLiteral("DIC, BANKA, DPH10"), [&] {
        f.add_missing(t, {FieldDef::text("DIC", 15), FieldDef::text("BANKA", 25),
                          FieldDef::of("DPH10_KOD", FieldType::SmallInt), FieldDef::of("DPH10_KCS", FieldType::Number),
                          FieldDef::of("DPH10_ZAKLAD", FieldType::Number)});
    });
    // Balances by account are summed from this index alone; journals of earlier versions lack it.
    // It is the index a new journal gets (a ledger test holds the two together).
    f.ensure_index(t, store::IndexDef{QStringLiteral("By_Zustatky"),
                                      {QStringLiteral("Su"), QStringLiteral("Au"), QStringLiteral("Rok_zuctovani"),
                                       QStringLiteral("Mesic_zuctovani"), QStringLiteral("Kcs_MD"),
                                       QStringLiteral("Kcs_Dal")}});
}

QString in_list(const QList<int>& rows) {
    QStringList items;
    for (int r : rows) items << QString::number(r);
    return items.join(QStringLiteral(", "));
}

void upgrade_statement_lines(UpgradeFolder& f) {
    const QString t = QStringLiteral("vykazyh");
    store::Database& db = f.db();
    f.step(t, QStringLiteral("TYP"), [&] {
        if (!f.missing(t, QStringLiteral("typ"))) return;
        f.add_missing(t, {FieldDef::text("TYP", 1)});
        const struct {
            const char* type;
            const char* section;
            QList<int> rows;
        } kinds[] = {
            {"S", "A", {1, 3, 4, 6, 11, 14, 15, 20, 24, 27, 34, 37, 38, 41, 46, 47, 52, 57, 61, 68, 71, 74}},
            {"S", "P", {78, 79, 80, 84, 86, 92, 95, 102, 107, 108, 109, 119, 123, 124, 133, 141}},
            {"S", "Z", {3, 9, 11, 14, 15, 20, 24, 31, 35, 39, 43, 50}},
            {"R", "P", {101}},
            {"R", "Z", {30, 48, 49, 53, 55, 56}},
        };
        for (const auto& k : kinds)
            db.exec(QStringLiteral("UPDATE vykazyh SET TYP = ? WHERE SEKCE = ? AND RADEK IN (%1)").arg(in_list(k.rows)),
                    {QString::fromLatin1(k.type), QString::fromLatin1(k.section)});
        db.exec(QStringLiteral("UPDATE vykazyh SET TYP = 'U' WHERE TYP IS NULL OR TYP = ''"));
        for (const char* column : {"UCTY", "UCTYK"})
            db.exec(QStringLiteral("UPDATE vykazyh SET %1 = substr(%1, 2, 200) WHERE substr(%1, 1, 1) = 'r'")
                        .arg(QString::fromLatin1(column)));
        db.exec(QStringLiteral("UPDATE vykazyh SET UCTY = NULL, UCTYK = NULL WHERE TYP = 'S'"));
        db.exec(QStringLiteral("UPDATE vykazyh SET UCTYK = NULL WHERE TYP = 'R'"));
    });
    f.step(t, QStringLiteral("ZKRACENY"), [&] {
        if (!f.missing(t, QStringLiteral("zkraceny"))) return;
        f.add_missing(t, {FieldDef::of("ZKRACENY", FieldType::Logical)});
        db.exec(QStringLiteral("UPDATE vykazyh SET ZKRACENY = 0 WHERE ZKRACENY IS NULL"));
        f.add_missing(t, {FieldDef::of("KOR", FieldType::Number), FieldDef::of("KOR_MIN", FieldType::Number)});
    });
    f.step(t, QStringLiteral("nazev"), [&] {
        // Each caption belongs to its own section: "B." is the assets' fixed assets, the
        // liabilities' provisions and the change of inventory in the profit and loss statement.
        const struct {
            const char* section;
            const char* label;
        } renamed[] = {{"A", "B."}, {"P", "A.IV.1."}, {"P", "A.IV.2."}};
        for (const auto& r : renamed) {
            const QString section = QString::fromLatin1(r.section);
            const QString name = QString::fromUtf8(statement_model_line(section, QString::fromLatin1(r.label))->name);
            db.exec(QStringLiteral("UPDATE vykazyh SET nazev = ? WHERE oznaceni = ? AND SEKCE = ? "
                                   "AND (nazev IS NULL OR nazev <> ?)"),
                    {name, QString::fromLatin1(r.label), section, name});
        }
        // Earlier versions gave every "B." row the assets' caption: the model's own rows get theirs
        // back, a row the firm placed elsewhere keeps what it has.
        const QString assets_caption = QString::fromUtf8(statement_model_line(QStringLiteral("A"), QStringLiteral("B."))->name);
        for (const char* section : {"P", "Z"}) {
            const StatementModelLine* own = statement_model_line(QString::fromLatin1(section), QStringLiteral("B."));
            db.exec(QStringLiteral("UPDATE vykazyh SET nazev = ? WHERE oznaceni = 'B.' AND SEKCE = ? AND RADEK = ? "
                                   "AND nazev = ?"),
                    {QString::fromUtf8(own->name), QString::fromLatin1(section), own->line, assets_caption});
        }
        db.exec(QStringLiteral("DELETE FROM vykazyh WHERE oznaceni = 'A.IV.3.' AND SEKCE = 'P'"));
    });
}

} // namespace

void upgrade_accounting(UpgradeFolder& ucet) {
    if (ucet.has(QStringLiteral("uctovano"))) upgrade_journal(ucet);
    if (ucet.has(QStringLiteral("vykazyh"))) upgrade_statement_lines(ucet);
}

} // namespace morvel::table_upgrade
