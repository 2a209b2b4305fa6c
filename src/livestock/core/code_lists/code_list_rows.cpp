/*
 * Checks typed movement types, stables and partners, writes and deletes rows of the livestock code
 * tables, and supplies texts for their lists. The caller is to ask for a refusal first and save
 * only when it comes back empty, because the save functions repeat none of these checks. The four
 * saves share one writer, which appends or updates according to the row's id and returns the id
 * for the caller's row. The lists held by LivestockCodeLists are not touched here, so they show a
 * change only after they are loaded again.
 */
#include "livestock/core/code_lists/code_list_rows.h"

#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/database.h"

namespace morvel::livestock {

namespace {

// Spaces alone count as empty, so a field holding nothing else is refused as missing.
bool blank_text(const QString& text) { return text.trimmed().isEmpty(); }

const QString kMovementRange =
    QStringLiteral("Číslo pohybu může být zadáváno pouze pro interval \"1-47\" nebo \"51-97\".");

// Appends the row or rewrites the row of `id`; the new id when appended.
qint64 write_row(store::Database& db, const QString& table, qint64 id, const QStringList& fields,
                 const QVariantList& values) {
    // Fields and values are paired by position, so both lists need the same length and order.
    // Table and column names become part of the statement's text and must come from the code,
    // never from typed input.
    qint64 written = id;
    db.transaction([&] {
        if (id == 0) {
            QStringList marks;
            for (int i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
            db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, fields.join(QLatin1Char(',')),
                                                                          marks.join(QLatin1Char(','))),
                    values);
            // Read inside the same transaction, right after the insert, so that it is the key of
            // this row.
            written = db.lastInsertId();
        } else {
            QStringList sets;
            for (const QString& f : fields) sets << f + QStringLiteral(" = ?");
            // The id is bound last because its mark stands last: for a partner the statement ends
            // in SET Dod_odb = ?,Nazev = ? WHERE Pocitadlo = ? and takes three parameters.
            QVariantList params = values;
            params << id;
            db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Pocitadlo = ?").arg(table, sets.join(QLatin1Char(','))),
                    params);
        }
    });
    return written;
}

} // namespace

QString movement_type_refusal(const QString& number, const QString& name, int former, const LivestockCodeLists& lists) {
    if (blank_text(number)) return QStringLiteral("Nezadali jste číslo pohybu.");
    // Text that is no number converts to 0, which the range test refuses, so the lookup below sees
    // only 1-47 or 51-97. The -1 of a new row equals none of these, so a new number is always
    // looked up.
    const int n = number.trimmed().toInt();
    if (!((n >= 1 && n <= 47) || (n >= 51 && n <= 97))) return kMovementRange;
    // Compared as numbers: "05" typed over the row 5 is the same movement.
    if (n != former && lists.movement_exists(n))
        return QStringLiteral("Pohyb číslo %1 již v souboru existuje.").arg(number.trimmed());
    if (blank_text(name)) return QStringLiteral("Nezadali jste pohyb slovy.");
    return {};
}

// Finds the field by comparing the whole message, so this text must stay identical to the one
// movement_type_refusal returns for a blank name. Any other text, even an empty one, gives Number.
MovementTypeField movement_type_refusal_field(const QString& refusal) {
    return refusal == QStringLiteral("Nezadali jste pohyb slovy.") ? MovementTypeField::Name : MovementTypeField::Number;
}

QString stable_refusal(const QString& number, const QString& name, const QString& register_number, int former,
                       const LivestockCodeLists& lists) {
    if (blank_text(number)) return QStringLiteral("Nezadali jste číslo stáje.");
    const int n = number.trimmed().toInt();
    // A row that keeps its number skips the lookup, which would otherwise find the row itself:
    // with former 7, "07" passes, while "08" is refused if stable 8 is listed.
    if (n != former && lists.stable_exists(n)) return QStringLiteral("Stáj číslo %1 již existuje.").arg(number.trimmed());
    if (blank_text(name)) return QStringLiteral("Nezadali jste stáj slovy.");
    if (blank_text(register_number)) return QStringLiteral("Nezadali jste číslo stáje pro ústřední evidenci.");
    return {};
}

QString partner_refusal(const QString& number, const QString& name) {
    if (blank_text(number)) return QStringLiteral("Je nutné vyplnit číslo odběratele-dodavatele.");
    if (blank_text(name)) return QStringLiteral("Název odběratele-dodavatele je nutné vyplnit.");
    return {};
}

// The id is assigned only once the write has returned. If the write throws, a new row still has id
// 0 and saving it again appends it.
void save_movement_type(store::Database& db, MovementType& m) {
    m.id = write_row(db, movement_types_table, m.id,
                     {QStringLiteral("Cislo"), QStringLiteral("Nazev"), QStringLiteral("Cislo_UE"),
                      QStringLiteral("Kusy_zadavat"), QStringLiteral("Kilogramy_zadavat"),
                      QStringLiteral("predsazovat_cenu")},
                     {m.number, m.name, m.register_code, m.pieces, m.kilograms, m.price_offer});
}

void save_category(store::Database& db, Category& c) {
    // A group header keeps nothing but its name; only the breeding herd keeps depreciation data.
    const bool header = c.is_group_header(), assets = !header && c.record_kind == ItemRecordsWithAssets;
    // A value that is not kept is written as null, on an update too, so turning a category into a
    // group header clears what its row held before. The caller's object keeps its values.
    const auto kept = [](bool keep, const QVariant& value) { return keep ? value : QVariant(); };
    // Columns and values must stay in step. Number 200 stores only its number and name; 201 with
    // record kind 2 adds accounts, prices and rules; kind 3 adds the depreciation data, where a
    // tax percentage or year of 0 still becomes null.
    c.id = write_row(
        db, categories_table, c.id,
        {"Cislo", "Nazev", "SU", "AU", "Vykon", "Cena_prichovku", "Cena_prirustku", "Jaka_cena", "Jaka_evidence",
         "povolene_pohyby", "povolene_prevody", "povolene_staje", "prevody_staj_stredisko", "je_UE", "Ucetni_skupina",
         "Ucetni_odpisova_skupina", "Skp", "Ucetni_procento", "Danova_skupina", "Danove_procento", "Ktery_rok"},
        {c.number, c.name, kept(!header, c.synthetic_account), kept(!header, c.analytic_account),
         kept(!header, c.output), kept(!header, c.rearing_price), kept(!header, c.gain_price),
         kept(!header, c.price_unit), kept(!header, c.record_kind), kept(!header, c.permitted_movements),
         kept(!header, c.permitted_transfers), kept(!header, c.permitted_stables), kept(!header, c.stable_centres),
         kept(!header, c.in_register), kept(assets, c.accounting_group), kept(assets, c.depreciation_group),
         kept(assets, c.classification), kept(assets, c.accounting_percent), kept(assets, c.tax_group),
         kept(assets && c.tax_percent != 0, c.tax_percent), kept(assets && c.which_year != 0, c.which_year)});
}

void save_stable(store::Database& db, Stable& s) {
    s.id = write_row(db, stables_table, s.id,
                     {QStringLiteral("Staj"), QStringLiteral("Nazev"), QStringLiteral("Cislo_UE"),
                      QStringLiteral("Cislo_UE_prasata")},
                     {s.number, s.name, s.register_number, s.pig_mark});
}

void save_partner(store::Database& db, Partner& p) {
    p.id = write_row(db, partners_table, p.id, {QStringLiteral("Dod_odb"), QStringLiteral("Nazev")}, {p.number, p.name});
}

void delete_row(store::Database& db, const QString& table, qint64 id) {
    db.transaction([&] { db.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE Pocitadlo = ?"), {id}); });
}

// The filter is bound twice because the condition has two marks. Partners sharing a number follow
// each other by Pocitadlo, which keeps the order stable.
std::vector<Partner> list_partners(store::Database& db, const QString& filter) {
    std::vector<Partner> rows;
    store::Query q = db.query(QStringLiteral("SELECT Pocitadlo, Dod_odb, Nazev FROM Dod_odb WHERE ") +
                                  partner_filter_condition() + QStringLiteral(" ORDER BY Dod_odb, Pocitadlo"),
                              {filter.trimmed(), filter.trimmed()});
    while (q.next()) rows.push_back({q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toString()});
    return rows;
}

// The first mark lets an empty filter pass every row. Otherwise instr gives the position of the
// text within the name, counted from 1, and 0 when it is absent.
QString partner_filter_condition() {
    // The typed text is a bound value, never part of the statement; UPPER knows Czech letters.
    return QStringLiteral("(? = '' OR instr(UPPER(Nazev), UPPER(?)) > 0)");
}

QString price_offer_text(int price_offer) {
    switch (price_offer) {
    case 0: return QStringLiteral("žádnou");
    case 1: return QStringLiteral("průměrnou");
    case 2: return QStringLiteral("cenu příchovku");
    case 3: return QStringLiteral("cenu přírůstku");
    default: return {};
    }
}

// Each of the four named constants has its own text; a number outside both ranges that equals none
// of them gets an empty one.
QString movement_kind_text(int n) {
    if (n >= 1 && n <= 47) return QStringLiteral("Přírůstky nebo příjmy");
    if (n == move_in) return QStringLiteral("Přesun plus z jiné stáje");
    if (n == transfer_in) return QStringLiteral("Převod plus (včetně přesunu) z jiné kategorie");
    if (n >= 51 && n <= 97) return QStringLiteral("Úbytky nebo výdej");
    if (n == move_out) return QStringLiteral("Přesun minus do jiné stáje");
    if (n == transfer_out) return QStringLiteral("Převod minus (včetně přesunu) do jiné kategorie");
    return {};
}

} // namespace morvel::livestock
