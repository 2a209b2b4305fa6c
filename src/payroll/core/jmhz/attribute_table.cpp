/*
 * Defines the table `atributy`, reads its rows through a filter and changes them in developer mode
 * only. Reading assembles one SELECT from the filter and turns each result row into an
 * AttributeDefinition, which find_attribute then looks up in memory without going back to the
 * database. Saving and deleting first pass the developer-mode guard; saving also checks the record
 * before it touches the table. Nothing is kept between calls: the caller brings the database and
 * the mode each time.
 */
#include "payroll/core/jmhz/attribute_table.h"

#include "platform/store/database.h"
#include "shared/core/action_error.h"

namespace morvel::payroll {

namespace {

// Used by the table definition alone; the SQL texts below spell the name out, so a rename has to
// reach them too.
const QString table_name = QStringLiteral("atributy");

// Reads by column name, so the column order that SELECT * gives does not matter. A null number
// becomes 0 and a null text an empty one.
AttributeDefinition attribute_of(const store::Query& q) {
    AttributeDefinition a;
    a.id = q.value(QStringLiteral("id")).toString();
    a.nazev = q.value(QStringLiteral("nazev")).toString();
    a.periodicita = q.value(QStringLiteral("periodicita")).toString();
    a.datovy_typ = q.value(QStringLiteral("datovy_typ")).toString();
    a.tag_xml = q.value(QStringLiteral("tag_xml")).toString();
    a.informace = q.value(QStringLiteral("informace")).toString();
    a.pravidla = q.value(QStringLiteral("pravidla")).toString();
    a.kontroly = q.value(QStringLiteral("kontroly")).toString();
    a.parametry = q.value(QStringLiteral("parametry")).toString();
    a.funkce = q.value(QStringLiteral("funkce")).toInt();
    a.korekce = q.value(QStringLiteral("korekce")).toInt();
    a.ciselnik = q.value(QStringLiteral("ciselnik")).toString();
    a.parametry_test = q.value(QStringLiteral("parametry_test")).toString();
    a.poznamka = q.value(QStringLiteral("poznamka")).toString();
    a.cetnost = q.value(QStringLiteral("cetnost")).toInt();
    a.regzec_map = q.value(QStringLiteral("regzec_map")).toString();
    a.a3_ost = q.value(QStringLiteral("a3_ost")).toString();
    return a;
}

// Throws before the caller has done anything, so a refused change leaves the table as it was.
void refuse_outside_developer_mode(bool developer_mode) {
    if (!developer_mode)
        throw ActionError(QStringLiteral("Tabulku atributů lze měnit jen ve vývojářském režimu."));
}

} // namespace

// attribute_of reads each of these columns by name, so a column renamed or dropped here has to
// change there as well.
store::TableDef attribute_table_def() {
    return store::TableBuilder(table_name)
        .text("id", 10)
        .text("nazev", 200)
        .text("periodicita", 50)
        .text("datovy_typ", 50)
        .text("tag_xml", 50)
        .memo("informace")
        .memo("pravidla")
        .memo("kontroly")
        .text("parametry", 30)
        .integer("funkce")
        .integer("korekce")
        .text("ciselnik", 50)
        .text("parametry_test", 20)
        .memo("poznamka")
        .smallInt("cetnost")
        .text("regzec_map", 30)
        .text("a3_ost", 2)
        .primaryIndex("Index1", {"id"});
}

// Conditions and values grow side by side, because the placeholders are filled by position. With
// id "102", cetnost 1 and sort 1 the text ends in "WHERE upper(id) LIKE '%' || upper(?) || '%' AND
// cetnost = ? ORDER BY id", with the values "102" and 1.
QList<AttributeDefinition> read_attributes(store::Database& templates, const AttributeFilter& f) {
    QStringList conditions;
    QVariantList params;
    // Case is levelled on both sides by the database. The column name goes into the SQL text
    // itself, so it must be a literal from this function; the searched text travels as a
    // parameter.
    const auto contains = [&](const char* column, const QString& text) {
        if (text.isEmpty()) return;
        conditions << QStringLiteral("upper(%1) LIKE '%' || upper(?) || '%'").arg(QLatin1String(column));
        params << text;
    };
    // This one is compared whole, unlike the texts below, which match anywhere in the column.
    if (!f.a3_ost.isEmpty()) {
        conditions << QStringLiteral("a3_ost = ?");
        params << f.a3_ost;
    }
    contains("id", f.id);
    contains("nazev", f.nazev);
    contains("datovy_typ", f.datovy_typ);
    // Null and the empty text both count as having no code list; the condition has no placeholder
    // and so adds no value.
    if (f.with_code_list) conditions << QStringLiteral("coalesce(ciselnik, '') <> ''");
    if (f.funkce >= 0) {
        conditions << QStringLiteral("funkce = ?");
        params << f.funkce;
    }
    if (f.cetnost >= 0) {
        conditions << QStringLiteral("cetnost = ?");
        params << f.cetnost;
    }
    if (f.with_regzec_map) conditions << QStringLiteral("coalesce(regzec_map, '') <> ''");
    contains("regzec_map", f.regzec_map_contains);

    // The position in this array is the filter's sort number, so a new order goes at the end,
    // together with the upper bound tested below.
    static const char* const orders[] = {"", " ORDER BY id", " ORDER BY nazev", " ORDER BY tag_xml",
                                         " ORDER BY funkce DESC", " ORDER BY regzec_map"};
    QString sql = QStringLiteral("SELECT * FROM atributy");
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // A sort outside 0 to 5 falls back to entry 0, which adds no ORDER BY, and never reads past
    // the array.
    sql += QLatin1String(orders[f.sort >= 0 && f.sort <= 5 ? f.sort : 0]);
    QList<AttributeDefinition> rows;
    store::Query q = templates.query(sql, params);
    while (q.next()) rows << attribute_of(q);
    return rows;
}

// Compares the id exactly, case included, and returns a copy, so the result stays valid after the
// list is gone.
AttributeDefinition find_attribute(const QList<AttributeDefinition>& rows, const QString& id) {
    for (const AttributeDefinition& a : rows)
        if (a.id == id) return a;
    return {};
}

void save_attribute(store::Database& templates, const AttributeDefinition& row, const QString& old_id,
                    bool developer_mode) {
    refuse_outside_developer_mode(developer_mode);
    const QStringList faults = check_attribute_record(row.id, row.nazev);
    if (!faults.isEmpty()) throw ActionError(faults.join(QLatin1Char('\n')));
    // The order is that of the placeholders in both statements below; a column added here must
    // take the same place in each of them.
    const QVariantList values{row.funkce, row.korekce, row.parametry, row.id, row.nazev,
                              row.a3_ost, row.informace, row.pravidla, row.kontroly};
    templates.transaction([&] {
        if (old_id.isEmpty()) {
            templates.exec(QStringLiteral("INSERT INTO atributy (funkce, korekce, parametry, id, nazev, a3_ost, "
                                          "informace, pravidla, kontroly) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           values);
        } else {
            // The id is itself among the edited columns, so the row is found by its old id,
            // appended as the tenth value. Columns outside the nine, such as ciselnik and cetnost,
            // keep what they hold.
            templates.exec(QStringLiteral("UPDATE atributy SET funkce = ?, korekce = ?, parametry = ?, id = ?, "
                                          "nazev = ?, a3_ost = ?, informace = ?, pravidla = ?, kontroly = ? "
                                          "WHERE id = ?"),
                           QVariantList(values) << old_id);
        }
    });
}

void delete_attribute(store::Database& templates, const QString& id, bool developer_mode) {
    refuse_outside_developer_mode(developer_mode);
    templates.exec(QStringLiteral("DELETE FROM atributy WHERE id = ?"), {id});
}

// Blanks alone count as missing. Both fields are tested, so the user sees the two faults at once.
QStringList check_attribute_record(const QString& id, const QString& nazev) {
    QStringList faults;
    if (id.trimmed().isEmpty()) faults << QStringLiteral("ID musí být vyplněno.");
    if (nazev.trimmed().isEmpty()) faults << QStringLiteral("Název musí být vyplněn.");
    return faults;
}

} // namespace morvel::payroll
