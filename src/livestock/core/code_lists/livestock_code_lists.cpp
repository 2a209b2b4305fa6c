/*
 * Reads the movement types, categories and stables from their tables into vectors and answers
 * lookups by code number from memory. A load replaces one list with the full result of its reader.
 * The queries for names, prices and register data go through movement, category or stable, which
 * share one search, and they turn a number that is not found into a fixed answer instead of an
 * error. Before the first load nothing is found, and later changes in the tables are seen only
 * after the matching list is loaded again.
 */
#include "livestock/core/code_lists/livestock_code_lists.h"

#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/database.h"

#include <QDate>

#include <cmath>

namespace morvel::livestock {

namespace {

// A code of `width` digits: the argument matches only within that width.
bool fits(int number, int width) {
    // The limit is 10 to the power of the width: width 2 gives 100, so 99 fits and 100 does not.
    int limit = 1;
    for (int i = 0; i < width; ++i) limit *= 10;
    return number >= 0 && number < limit;
}

// The result points into the vector, so it must not be kept across a reload of that list. The scan
// starts at the front, so of two rows with the same number the one with the lower Pocitadlo wins.
template <typename Row> const Row* first_of(const std::vector<Row>& rows, int number, int width) {
    if (!fits(number, width)) return nullptr;
    for (const Row& row : rows)
        if (row.number == number) return &row;
    return nullptr;
}

// Cuts as well as pads, so the result has exactly 30 characters: a name of 34 loses its last four.
QString padded_name(const QString& name) { return name.left(30).leftJustified(30, QLatin1Char(' ')); }

// The search for a number relies on this order to choose between duplicates.
store::Query all_rows(store::Database& db, const QString& table) {
    return db.query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY Pocitadlo"));
}

} // namespace

std::vector<MovementType> read_movement_types(store::Database& db) {
    std::vector<MovementType> rows;
    store::Query q = all_rows(db, movement_types_table);
    while (q.next()) {
        const store::Record r = q.record();
        // The values fill MovementType by position and must follow the order of its declaration;
        // the two logical fields could be swapped without the compiler noticing.
        rows.push_back({r.value(QStringLiteral("Pocitadlo")).toLongLong(), r.integer(QStringLiteral("Cislo")),
                        r.text(QStringLiteral("Nazev")), r.integer(QStringLiteral("Cislo_UE")),
                        r.logical(QStringLiteral("Kusy_zadavat")), r.logical(QStringLiteral("Kilogramy_zadavat")),
                        r.integer(QStringLiteral("predsazovat_cenu"))});
    }
    return rows;
}

std::vector<Category> read_categories(store::Database& db) {
    std::vector<Category> rows;
    store::Query q = all_rows(db, categories_table);
    while (q.next()) {
        const store::Record r = q.record();
        // A header's row, or one without depreciation data, holds nulls in the columns
        // save_category does not keep; they are read through the same conversions as the rest.
        Category c;
        c.id = r.value(QStringLiteral("Pocitadlo")).toLongLong();
        c.number = r.integer(QStringLiteral("Cislo"));
        c.name = r.text(QStringLiteral("Nazev"));
        c.synthetic_account = r.integer(QStringLiteral("SU"));
        c.analytic_account = r.integer(QStringLiteral("AU"));
        c.output = r.integer(QStringLiteral("Vykon"));
        c.rearing_price = r.number(QStringLiteral("Cena_prichovku"));
        c.gain_price = r.number(QStringLiteral("Cena_prirustku"));
        c.price_unit = r.integer(QStringLiteral("Jaka_cena"));
        c.record_kind = r.integer(QStringLiteral("Jaka_evidence"));
        c.permitted_movements = r.text(QStringLiteral("povolene_pohyby"));
        c.permitted_transfers = r.text(QStringLiteral("povolene_prevody"));
        c.permitted_stables = r.text(QStringLiteral("povolene_staje"));
        c.stable_centres = r.text(QStringLiteral("prevody_staj_stredisko"));
        c.in_register = r.logical(QStringLiteral("je_UE"));
        c.accounting_group = r.integer(QStringLiteral("Ucetni_skupina"));
        c.depreciation_group = r.integer(QStringLiteral("Ucetni_odpisova_skupina"));
        c.classification = r.text(QStringLiteral("Skp"));
        c.accounting_percent = r.number(QStringLiteral("Ucetni_procento"));
        c.tax_group = r.integer(QStringLiteral("Danova_skupina"));
        c.tax_percent = r.number(QStringLiteral("Danove_procento"));
        c.which_year = r.integer(QStringLiteral("Ktery_rok"));
        rows.push_back(c);
    }
    return rows;
}

std::vector<Stable> read_stables(store::Database& db) {
    std::vector<Stable> rows;
    store::Query q = all_rows(db, stables_table);
    while (q.next()) {
        const store::Record r = q.record();
        // The register number is read as a double because ten digits can exceed a 32-bit integer.
        rows.push_back({r.value(QStringLiteral("Pocitadlo")).toLongLong(), r.integer(QStringLiteral("Staj")),
                        r.text(QStringLiteral("Nazev")), r.number(QStringLiteral("Cislo_UE")),
                        r.text(QStringLiteral("Cislo_UE_prasata"))});
    }
    return rows;
}

void LivestockCodeLists::load(store::Database& db) {
    load_movements(db);
    load_categories(db);
    load_stables(db);
}

// The reader finishes before the assignment, so a read that throws leaves the former list in
// place.
void LivestockCodeLists::load_movements(store::Database& db) { movements_ = read_movement_types(db); }
void LivestockCodeLists::load_categories(store::Database& db) { categories_ = read_categories(db); }
void LivestockCodeLists::load_stables(store::Database& db) { stables_ = read_stables(db); }

// The last argument is the width of the code: movement(105) gives null even if a row carried that
// number.
const MovementType* LivestockCodeLists::movement(int number) const { return first_of(movements_, number, 2); }
const Category* LivestockCodeLists::category(int number) const { return first_of(categories_, number, 3); }
const Stable* LivestockCodeLists::stable(int number) const { return first_of(stables_, number, 2); }

// The 9 is no value of PriceUnit, and in record_kind none of RecordKind, so an unlisted category
// cannot be mistaken for one with a valid setting.
int LivestockCodeLists::price_unit(int number) const {
    const Category* c = category(number);
    return c ? c->price_unit : 9;
}

int LivestockCodeLists::record_kind(int number) const {
    const Category* c = category(number);
    return c ? c->record_kind : 9;
}

QString LivestockCodeLists::movement_name(int number) const {
    const MovementType* m = movement(number);
    // The text for an unknown movement is not padded, so only names of listed rows have the fixed
    // width.
    return m ? padded_name(m->name) : QStringLiteral("neznámý pohyb");
}

QString LivestockCodeLists::category_name(int number) const {
    const Category* c = category(number);
    return c ? padded_name(c->name) : QStringLiteral("neznámá kategorie");
}

QString LivestockCodeLists::stable_name(int number) const {
    const Stable* s = stable(number);
    return s ? padded_name(s->name) : QStringLiteral("neznámá stáj");
}

// False means either that the category is not tracked or that it is not listed.
bool LivestockCodeLists::tracked_in_register(int number) const {
    const Category* c = category(number);
    return c && c->in_register;
}

int LivestockCodeLists::register_event(int number) const {
    const MovementType* m = movement(number);
    return m ? m->register_code : 99;
}

double LivestockCodeLists::stable_register_number(int number) const {
    const Stable* s = stable(number);
    // Rounding removes any fraction from the stored double, so the result is a whole number.
    return s ? std::round(s->register_number) : 9999999999.0;
}

bool day_of_year_ok(const QString& ddmm, int year) {
    if (ddmm.size() != 4) return false;
    bool day_ok = false, month_ok = false;
    const int day = ddmm.left(2).toInt(&day_ok);
    const int month = ddmm.mid(2, 2).toInt(&month_ok);
    // The month must be checked before it is used as an index into the table of days.
    if (!day_ok || !month_ok || month < 1 || month > 12) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // For "2902" the last day is 29 in 2024 and 28 in 2023, so only the first passes; "3104" fails
    // in any year because April has 30.
    const int last = month == 2 && year % 4 == 0 ? 29 : days[month - 1];
    return day >= 1 && day <= last;
}

} // namespace morvel::livestock
