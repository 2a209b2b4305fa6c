/*
 * Keeps the survey's row templates and settings in two INI files and supplies the text steps that
 * help turn a row into a value. Ispv_sum.ini holds the settings, the firm rows and the global
 * employee rows, stored as employee 0; Ispv_ind.ini holds a section for each employee with own
 * rows. Rows are positional: the key number, the place in the caption tables and the number used
 * in a formula are the same one-based row number. For a value, survey_periods() gives the text
 * that with_placeholders() puts in, and survey_formula_value() comes last because it needs the
 * values of other rows.
 */
#include "payroll/core/survey/survey_templates.h"

#include "platform/ini_file.h"
#include "platform/path_resolver.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"

namespace morvel::payroll {

namespace {

QString sum_file(const QString& folder) { return resolve_path(folder + QStringLiteral("/Ispv_sum.ini")); }
QString individual_file(const QString& folder) { return resolve_path(folder + QStringLiteral("/Ispv_ind.ini")); }
QString employee_section(int employee) { return QStringLiteral("CISLO_%1").arg(employee); }
QString row_key(int row) { return QStringLiteral("RADEK_%1").arg(row); }
const QString settings_section = QStringLiteral("NASTAVENI");
const QString firm_section = QStringLiteral("MI");

// Gives exactly `count` entries, blank where a key is missing, so callers may index the list
// without checking its size. RADEK_1 becomes entry 0.
QStringList rows_of(const IniDocument& ini, const QString& section, int count) {
    QStringList rows;
    for (int r = 1; r <= count; ++r) rows << ini.value(section, row_key(r), QString());
    return rows;
}

QStringList read_rows(const QString& path, const QString& section, int count) {
    return rows_of(IniDocument::load(path), section, count);
}

void write_rows(const QString& path, const QString& section, int count, const QStringList& rows) {
    update_ini(path, [&](IniDocument& ini) {
        // All row keys go first, so a row that is now blank, or lies past the end of a shorter
        // list, leaves no old value behind. The list "a", "", "b" ends as RADEK_1 and RADEK_3
        // without RADEK_2.
        for (int r = 1; r <= count; ++r) ini.remove_key(section, row_key(r));
        bool any = false;
        for (int r = 1; r <= count && r <= rows.size(); ++r) {
            const QString row = rows[r - 1].trimmed();
            if (row.isEmpty()) continue;
            ini.set_value(section, row_key(r), row);
            any = true;
        }
        // EmployeeTemplates::has() tests only that the section exists, so clearing all rows of an
        // employee also takes them out of the survey file.
        if (!any) ini.remove_section(section);
        return true;
    });
}

// A row's number as the program reads amounts: decimal comma or point, blanks around.
bool row_number(const QString& text, double& out) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}

} // namespace

// The order is part of the stored format: entry 0 belongs to RADEK_1, and the XML elements are
// written in this order. Inserting or moving an entry would shift existing templates to other
// elements. The number of entries must match kFirmSurveyRows, which bounds the loops over the
// rows.
const std::vector<SurveyRow>& firm_survey_rows() {
    static const std::vector<SurveyRow> rows{
        {QStringLiteral("ico"), QStringLiteral("Identifikační číslo ekonomického objektu")},
        {QStringLiteral("nazev"), QStringLiteral("Název ekonomického subjektu")},
        {QStringLiteral("ulicecp"), QStringLiteral("Ulice a číslo popisné")},
        {QStringLiteral("misto"), QStringLiteral("Místo sídla")},
        {QStringLiteral("psc"), QStringLiteral("Poštovní směrovací číslo")},
        {QStringLiteral("lau1"), QStringLiteral("Okres sídla podle číselníku LAU 1")},
        {QStringLiteral("hrmzdyq"), QStringLiteral("Hrubé mzdy zúčtované")},
        {QStringLiteral("poneq"), QStringLiteral("Odměny zúčtované")},
        {QStringLiteral("odpracdq"), QStringLiteral("Odpracovaná doba")},
        {QStringLiteral("prescasq"), QStringLiteral("Přesčasové hodiny")},
        {QStringLiteral("abscelkq"), QStringLiteral("Neodpracované hodiny")},
        {QStringLiteral("absplacq"), QStringLiteral("Neodpracované placené hodiny")},
        {QStringLiteral("pocfyzq"), QStringLiteral("Průměrný počet zaměstnanců (fyzických osob)")},
        {QStringLiteral("pocprepq"), QStringLiteral("Průměrný přepočtený počet zaměstnanců")},
        {QStringLiteral("oonq"), QStringLiteral("Celkové ostatní osobní náklady zúčtované")},
        {QStringLiteral("odmdpcq"), QStringLiteral("Odměny z dohod o pracovní činnosti")},
        {QStringLiteral("hoddpcq"), QStringLiteral("Hodiny odpracované na dohody o pracovní činnosti")},
        {QStringLiteral("odmdppq"), QStringLiteral("Odměny z dohod o provedení práce")},
        {QStringLiteral("hoddppq"), QStringLiteral("Hodiny odpracované na dohody o provedení práce")},
        {QStringLiteral("odmstatq"), QStringLiteral("Odměny členů statutárních orgánů")},
        {QStringLiteral("odstupq"), QStringLiteral("Odchodné a odstupné při skončení pracovního poměru")},
    };
    return rows;
}

// The order binds the stored rows as it does for the firm, and the formulas too: "#27+28,0" means
// MZDA plus POPRAV only while they stay at 27 and 28. The first entry has an empty name because
// the ICO is not written as an element of the employee.
const std::vector<SurveyRow>& employee_survey_rows() {
    static const std::vector<SurveyRow> rows{
        {QString(), QStringLiteral("Identifikační číslo ekonomického objektu")},
        {QStringLiteral("idzam"), QStringLiteral("Jednoznačná identifikace zaměstnance v rámci ES")},
        {QStringLiteral("roknar"), QStringLiteral("Rok narození")},
        {QStringLiteral("pohlavi"), QStringLiteral("Pohlaví")},
        {QStringLiteral("stobc"), QStringLiteral("Státní občanství")},
        {QStringLiteral("vzdelani"), QStringLiteral("Stupeň nejvyššího dosaženého vzdělání")},
        {QStringLiteral("oborvzd"), QStringLiteral("Obor nejvyššího dosaženého vzdělání")},
        {QStringLiteral("invald"), QStringLiteral("Druh invalidního důchodu")},
        {QStringLiteral("mistovp"), QStringLiteral("Místo obvyklého výkonu práce")},
        {QStringLiteral("czicse"), QStringLiteral("Postavení v zaměstnání")},
        {QStringLiteral("czisco"), QStringLiteral("Kód zaměstnání, které zaměstnanec převážně vykonával")},
        {QStringLiteral("nazpoz"), QStringLiteral("Název pracovní pozice")},
        {QStringLiteral("vedouci"), QStringLiteral("Vedení nebo řízení dalších zaměstnanců")},
        {QStringLiteral("kontopd"), QStringLiteral("Konto pracovní doby")},
        {QStringLiteral("dobazam"), QStringLiteral("Délka zaměstnání v daném subjektu v letech")},
        {QStringLiteral("eviddny"), QStringLiteral("Počet kalendářních dnů v evidenčním počtu zaměstnanců")},
        {QStringLiteral("konecep"), QStringLiteral("Poslední den v evidenčním počtu zaměstnanců")},
        {QStringLiteral("fondsta"), QStringLiteral("Celkový stanovený fond")},
        {QStringLiteral("fondsje"), QStringLiteral("Celkový sjednaný fond")},
        {QStringLiteral("odpracd"), QStringLiteral("Odpracovaná doba bez svátků")},
        {QStringLiteral("prescas"), QStringLiteral("Celkový počet přesčasových hodin zaměstnance")},
        {QStringLiteral("abscelk"), QStringLiteral("Celkový počet neodpracovaných hodin")},
        {QStringLiteral("absplac"), QStringLiteral("Počet neodprac. hod. s náhradou mzdy (kromě prac. nesch.)")},
        {QStringLiteral("absdovol"), QStringLiteral("Počet neodprac. hodin z důvodů dovolené")},
        {QStringLiteral("absnemoc"), QStringLiteral("Celk. počet neodprac. hod. z důvodů prac. neschopnosti")},
        {QStringLiteral("absnemz"), QStringLiteral("Počet neodprac. hod. prac. neschopnosti bez nemoc. dávky")},
        {QStringLiteral("mzda"), QStringLiteral("Mzda za práci zúčtovaná")},
        {QStringLiteral("poprav"), QStringLiteral("Prémie a odměny pravidelné zúčtované")},
        {QStringLiteral("poneprav"), QStringLiteral("Prémie a odměny nepravidelné zúčtované")},
        {QStringLiteral("prippcas"), QStringLiteral("Příplatky za přesčas zúčtované")},
        {QStringLiteral("priplat"), QStringLiteral("Další příplatky zúčtované")},
        {QStringLiteral("nahrady"), QStringLiteral("Náhrady mzdy zúčtované (bez prac. neschopnosti)")},
        {QStringLiteral("nahrnemz"), QStringLiteral("Náhrady mzdy za dobu prac. nesch. placené zaměstnavatelem")},
        {QStringLiteral("pohotov"), QStringLiteral("Odměny za pracovní pohotovost zúčtované")},
        {QStringLiteral("prumvyd"), QStringLiteral("Průměrný hodinový výdělek")},
    };
    return rows;
}

// `row` counts from 1 and must lie within the chosen table. Firm row 7 gives "7. HRMZDYQ";
// employee row 1, which has no element name, gives "1. ICO".
QString survey_row_caption(bool firm, int row) {
    const SurveyRow& r = (firm ? firm_survey_rows() : employee_survey_rows())[static_cast<size_t>(row - 1)];
    return QStringLiteral("%1. %2").arg(row).arg(r.element.isEmpty() ? QStringLiteral("ICO") : r.element.toUpper());
}

SurveySettings read_survey_settings(const QString& payroll_folder) {
    const IniDocument ini = IniDocument::load(sum_file(payroll_folder));
    SurveySettings s;
    // Anything but 2 counts as the first half, a missing key or an unreadable text included. The
    // workplace is likewise 0 unless the file says 1, so callers see only these values.
    s.closed_half = ini.value(settings_section, QStringLiteral("UZAVRENE_pololeti"), QStringLiteral("1")).toInt() == 2 ? 2 : 1;
    s.workplace = ini.value(settings_section, QStringLiteral("TYP_STREDISKA"), QStringLiteral("0")).toInt() == 1 ? 1 : 0;
    return s;
}

void write_survey_settings(const QString& payroll_folder, const SurveySettings& settings) {
    // Settings as they read are not written again: a window closed unchanged writes no file.
    const SurveySettings held = read_survey_settings(payroll_folder);
    // The held values have the defaults filled in, so 1 and 0 are not written to a file that lacks
    // both keys. When either one differs, both are written.
    if (held.closed_half == settings.closed_half && held.workplace == settings.workplace) return;
    update_ini(sum_file(payroll_folder), [&](IniDocument& ini) {
        ini.set_value(settings_section, QStringLiteral("UZAVRENE_pololeti"), QString::number(settings.closed_half));
        ini.set_value(settings_section, QStringLiteral("TYP_STREDISKA"), QString::number(settings.workplace));
        return true;
    });
}

QStringList read_firm_template(const QString& payroll_folder) {
    return read_rows(sum_file(payroll_folder), firm_section, kFirmSurveyRows);
}

// Employee 0 stands for the global template, kept as CISLO_0 in Ispv_sum.ini.
// write_employee_template() picks the file by the same test, and the two must stay in step.
QStringList read_employee_template(const QString& payroll_folder, int employee) {
    return read_rows(employee == 0 ? sum_file(payroll_folder) : individual_file(payroll_folder),
                     employee_section(employee), kEmployeeSurveyRows);
}

void write_firm_template(const QString& payroll_folder, const QStringList& rows) {
    write_rows(sum_file(payroll_folder), firm_section, kFirmSurveyRows, rows);
}

void write_employee_template(const QString& payroll_folder, int employee, const QStringList& rows) {
    write_rows(employee == 0 ? sum_file(payroll_folder) : individual_file(payroll_folder), employee_section(employee),
               kEmployeeSurveyRows, rows);
}

// Loads the individual file on each call; a loop over many employees should hold one
// EmployeeTemplates instead.
bool has_employee_template(const QString& payroll_folder, int employee) {
    return EmployeeTemplates(payroll_folder).has(employee);
}

// The file is loaded once here, and has() and rows() answer from that reading, so a template
// written later needs a new object. Section names are kept in lower case and has() lowers its own
// key, so a section "Cislo_12" is found for employee 12.
EmployeeTemplates::EmployeeTemplates(const QString& payroll_folder)
    : ini_(IniDocument::load(individual_file(payroll_folder))) {
    for (const QString& s : ini_.section_names()) sections_.insert(s.toLower());
}

bool EmployeeTemplates::has(int employee) const { return sections_.contains(employee_section(employee).toLower()); }

// An employee without a section gets a full list of blank rows, so has() must be asked to tell the
// two cases apart.
QStringList EmployeeTemplates::rows(int employee) const {
    return rows_of(ini_, employee_section(employee), kEmployeeSurveyRows);
}

// After the second half the firm rows cover only 7:12 while the employee rows cover the whole
// year; after the first half both cover 1:6. Any value but 2 is taken as the first half.
SurveyPeriods survey_periods(int closed_half) {
    if (closed_half == 2) return {QStringLiteral("7:12"), QStringLiteral("1:12")};
    return {QStringLiteral("1:6"), QStringLiteral("1:6")};
}

// Replaces each occurrence, in functions and plain texts alike. With period "1:6" and employee
// "15", "@ispv_eviddny(#ob,#pr)" becomes "@ispv_eviddny(1:6,15)"; with an empty employee "#pr"
// stays as it is.
QString with_placeholders(const QString& row, const QString& period, const QString& employee) {
    QString out = row;
    out.replace(QStringLiteral("#ob"), period);
    if (!employee.isEmpty()) out.replace(QStringLiteral("#pr"), employee);
    return out;
}

// Operands are row numbers, never constants, and are worked strictly from left to right without
// precedence. With 2, 3 and 4 in rows 1 to 3, "#1+2*3,0" runs 0+2=2, 2+3=5, 5*4=20. A formula that
// cannot be read gives "0" and no error.
QString survey_formula_value(const QString& formula, const QStringList& values) {
    QString text = formula.trimmed();
    if (text.startsWith(QLatin1Char('#'))) text.remove(0, 1);
    // The first comma ends the expression, and the number of decimals after it is required: "#1+2"
    // alone gives "0".
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) return QStringLiteral("0");
    bool ok = false;
    const int decimals = text.mid(comma + 1).trimmed().toInt(&ok);
    if (!ok) return QStringLiteral("0");
    const QString expression = text.left(comma) + QLatin1Char(' ');  // the blank ends the last operand
    double result = 0;
    // Starting from 0 with a plus adds the first row as it is; a leading minus, as in "#-1,0",
    // subtracts it.
    QChar op = QLatin1Char('+');
    QString digits;
    for (const QChar c : expression) {
        if (c.isDigit()) {
            digits += c;
            continue;
        }
        if (!digits.isEmpty()) {
            const int row = digits.toInt();
            double v = 0;
            // One unusable operand makes the whole formula "0": a row outside the list, a blank or
            // a text, or a later row that still holds its own "#" formula. A row number too large
            // for an int converts to 0 and fails the lower bound.
            if (row < 1 || row > values.size() || !row_number(values[row - 1], v)) return QStringLiteral("0");
            // A row worth 0 takes no part, whatever its operator, so there is never a division by
            // zero: 10 divided by such a row stays 10.
            if (v != 0) {
                if (op == QLatin1Char('+')) result += v;
                else if (op == QLatin1Char('-')) result -= v;
                else if (op == QLatin1Char('*')) result *= v;
                else if (op == QLatin1Char('/')) result /= v;
            }
            digits.clear();
        }
        // Each character that is not a digit replaces the operator, so the sign must stand
        // directly before its row number. "1 +2" adds row 2, while in "1+ 2" the blank takes the
        // place of the plus and row 2 is left out.
        op = c;
    }
    // The decimal comma is one of the forms row_number() reads, so a later formula can use this
    // result. With 10,5 and 2 in rows 1 and 2, "#1+2,1" gives "12,5".
    return shortest_decimal_text(round_to(decimals, false, result)).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace morvel::payroll
