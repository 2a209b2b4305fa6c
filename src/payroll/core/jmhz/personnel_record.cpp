/*
 * Describes the fields of an employee's personnel record and reads, saves and checks their values.
 * The list in personnel_fields drives both reading and saving: each entry's attribute number is
 * the key in PersonnelValues and the name under which the value is stored for the employee. The
 * check stands apart, works on the values alone without the database, and names its four
 * attributes itself. Saving does not call it, so a caller that wants only valid records has to
 * check first.
 */
#include "payroll/core/jmhz/personnel_record.h"

#include "payroll/core/jmhz/attribute_functions.h"
#include "payroll/core/queries/employee_queries.h"
#include "platform/store/database.h"

#include <QDate>

namespace morvel::payroll {

// The list is built on the first call and lives until the program ends, so the returned reference
// may be kept. A field added here is read and saved without further change, but a rule for its
// content has to be added to check_personnel_record.
const QList<PersonnelField>& personnel_fields() {
    using F = PersonnelField;
    // Entries are filled by position, so the order within the braces must follow the members of
    // PersonnelField. The third text is the attribute number; it must be unique, because a
    // repeated one would share a single value in the map. Entries of kind CodeList also name their
    // code list, and the others leave that place empty.
    static const QList<PersonnelField> fields{
        {0, QStringLiteral("OIČ"), QStringLiteral("scOIC"), QStringLiteral("10051"), F::Oic, {}, 10},
        {0, QStringLiteral("ID zaměstnání"), QStringLiteral("scIdZam"), QStringLiteral("10228"), F::Digits, {}, 22},
        {0, QStringLiteral("Nejvyšší vzdělání"), QStringLiteral("sc091"), QStringLiteral("10091"), F::CodeList,
         QStringLiteral("kategorie_dosazeneho_vzdelani"), 0},
        {0, QStringLiteral("Požadované vzdělání"), QStringLiteral("sc248"), QStringLiteral("10248"), F::CodeList,
         QStringLiteral("kategorie_dosazeneho_vzdelani"), 0},
        {0, QStringLiteral("Bližší určení PPV"), QStringLiteral("sc502"), QStringLiteral("10502"), F::CodeList,
         QStringLiteral("blizsi_urceni_pracovne_pravniho_vztahu"), 0},
        {0, QStringLiteral("Profese"), QStringLiteral("sc234"), QStringLiteral("10234"), F::CodeList,
         QStringLiteral("klasifikace_v_zamestnani"), 0},
        {0, QStringLiteral("Postavení v zaměstnání"), QStringLiteral("sc249"), QStringLiteral("10249"), F::CodeList,
         QStringLiteral("klasifikace_postaveni_v_zamestnani"), 0},
        {0, QStringLiteral("Pracovní režim"), QStringLiteral("sc255"), QStringLiteral("10255"), F::CodeList,
         QStringLiteral("pracovni_rezim"), 0},
        {0, QStringLiteral("Vedoucí zaměstnanec"), QStringLiteral("sc238"), QStringLiteral("10238"), F::Check, {}, 0},
        {0, QStringLiteral("Nepřetržitý provoz"), QStringLiteral("sc407"), QStringLiteral("10407"), F::Check, {}, 0},
        {0, QStringLiteral("Název pozice (N)"), QStringLiteral("sc235"), QStringLiteral("10235"), F::Text, {}, 100},
        {0, QStringLiteral("Místo výkonu práce"), QStringLiteral("sc526"), QStringLiteral("10526"), F::Text, {}, 200},
        {0, QStringLiteral("Práce probíhá převážně"), QStringLiteral("sc258"), QStringLiteral("10258"), F::CodeList,
         QStringLiteral("prubeh_prace"), 0},
        {0, QStringLiteral("Místo výkonu"), QStringLiteral("sc527"), QStringLiteral("10527"), F::Text, {}, 200},
        {0, QStringLiteral("Kód obce"), QStringLiteral("sc529"), QStringLiteral("10529"), F::CodeList, QStringLiteral("obce"), 0},
        {0, QStringLiteral("Název obce"), QStringLiteral("sc528"), QStringLiteral("10528"), F::ReadOnly, {}, 0},
        {1, QStringLiteral("Typ zdravotního omezení"), QStringLiteral("sc085"), QStringLiteral("10085"), F::CodeList,
         QStringLiteral("typ_zdravotniho_omezeni"), 0},
        {1, QStringLiteral("Přiznané od"), QStringLiteral("sc086"), QStringLiteral("10086"), F::Date, {}, 0},
        {1, QStringLiteral("Přiznané do"), QStringLiteral("sc087"), QStringLiteral("10087"), F::Date, {}, 0},
        {1, QStringLiteral("Držitel karty ZTP/P"), QStringLiteral("sc090"), QStringLiteral("10090"), F::Check, {}, 0},
        {1, QStringLiteral("Poživatel předčasného starobního důchodu"), QStringLiteral("sc115"), QStringLiteral("10115"),
         F::Check, {}, 0},
        {1, QStringLiteral("Poživatel starobního důchodu se sníženým důchodovým věkem"), QStringLiteral("sc504"),
         QStringLiteral("10504"), F::Check, {}, 0},
        {2, QStringLiteral("Typ dokladu"), QStringLiteral("sc069"), QStringLiteral("10069"), F::CodeList,
         QStringLiteral("typ_dokladu"), 0},
        {2, QStringLiteral("Číslo dokladu"), QStringLiteral("sc070"), QStringLiteral("10070"), F::Text, {}, 20},
    };
    return fields;
}

// Every field gets an entry, so the result can be edited and handed back to save_personnel_values
// whole.
PersonnelValues read_personnel_values(store::Database& payroll, int employee) {
    PersonnelValues values;
    for (const PersonnelField& f : personnel_fields()) values.insert(f.id, employee_attribute(payroll, employee, f.id));
    return values;
}

// Goes through the field list and not through the keys of `values`. A field missing from the map
// is therefore passed on as an empty text instead of being skipped, so callers should start from
// the full set that read_personnel_values gives. Keys the list does not know are ignored. The
// transaction keeps the fields of one record together.
void save_personnel_values(store::Database& payroll, int employee, const PersonnelValues& values) {
    payroll.transaction([&] {
        for (const PersonnelField& f : personnel_fields()) set_employee_attribute(payroll, employee, f.id, values.value(f.id));
    });
}

// Gathers all faults, in the order of the tests below. Each of the four fields may be empty; only
// a filled one is judged.
QStringList check_personnel_record(const PersonnelValues& values) {
    QStringList faults;
    const QString oic = values.value(QStringLiteral("10051"));
    // Tested as typed, without trimming, unlike the fields below; the check digit rule itself is
    // in is_valid_oic.
    if (!oic.isEmpty() && !is_valid_oic(oic)) faults << QStringLiteral("Neplatná specifikace OIČ.");
    const QString job = values.value(QStringLiteral("10228"));
    // Blanks around the value do not count: 22 characters pass and 23 do not. The same 22 stands
    // in the field list for 10228, and the two have to change together.
    if (!job.trimmed().isEmpty() && job.trimmed().size() > 22) faults << QStringLiteral("ID zaměstnání musí mít maximálně 22 znaků.");
    const auto not_a_date = [&](const char* id) {
        const QString t = values.value(QLatin1String(id)).trimmed();
        // The text must be a real calendar day written with dots: "31.12.2025" passes, "30.2.2025"
        // and "2025-12-31" do not. An empty text is no fault.
        return !t.isEmpty() && !QDate::fromString(t, QStringLiteral("d.M.yyyy")).isValid();
    };
    // The two dates are tested one by one, and their order is not compared.
    if (not_a_date("10086")) faults << QStringLiteral("Zdravotní omezení od musí být platné datum.");
    if (not_a_date("10087")) faults << QStringLiteral("Zdravotní omezení do musí být platné datum.");
    return faults;
}

} // namespace morvel::payroll
