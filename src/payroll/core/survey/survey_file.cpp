/*
 * Turns the stored row templates into the salary-survey XML and saves it. Firm rows go through
 * placeholders and functions; employee rows also fall back to the global rows and get a formula
 * pass at the end, because a formula refers to the finished values of other rows. Each value is
 * checked against windows-1250 before it goes to the writer, and a refusal leaves by exception
 * before anything reaches the disk. One PayrollFunctions object is passed through all the steps,
 * so a table read for the firm also serves the employees.
 */
#include "payroll/core/survey/survey_file.h"

#include "payroll/core/survey/payroll_functions.h"
#include "payroll/core/survey/survey_templates.h"
#include "platform/code_page.h"
#include "platform/file_error.h"
#include "shared/core/action_error.h"
#include "shared/core/xml/xml_file.h"
#include "shared/core/xml/xml_writer.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::payroll {

namespace {

const QString kNamespace = QStringLiteral("http://www.ispv.cz/schema/ispv2017");
const QString kSchema = QStringLiteral("http://www.ispv.cz/schema/ispv2017.xsd");

// The text is trimmed before the test, so "  @ico" still counts as a function. A row starting with
// "#" comes back as text and is left for the formula pass over the employee rows.
QString value_of(const QString& row, PayrollFunctions& functions) {
    const QString text = row.trimmed();
    if (text.startsWith(QLatin1Char('@'))) return payroll_function_text(functions.evaluate(text));
    return text;
}

void check_code_page(const QString& value, const QString& where) {
    const QString missing = first_character_missing(value, CodePage::Windows1250);
    if (!missing.isEmpty())
        throw ActionError(QStringLiteral("%1 obsahuje znak „%2“, který soubor ISPV v kódování windows-1250 nemůže nést. "
                                         "Opravte ho v předpisu nebo na kartě.")
                              .arg(where, missing));
}

} // namespace

QStringList survey_firm_values(const SurveyFileInput& input, PayrollFunctions& functions) {
    const QString period = survey_periods(input.closed_half).firm;
    QStringList values;
    for (const QString& row : read_firm_template(input.payroll_folder))
        values << value_of(with_placeholders(row, period), functions);
    return values;
}

QStringList survey_employee_values(const SurveyFileInput& input, const QStringList& own, const QStringList& global,
                                   int employee, PayrollFunctions& functions) {
    const QString period = survey_periods(input.closed_half).employees;
    const QString number = QString::number(employee);
    QStringList rows = own;
    for (int r = 0; r < rows.size(); ++r) {
        // A blank own row takes the global row of the same number, so an own template cannot blank
        // out a global row.
        if (rows[r].trimmed().isEmpty() && r < global.size()) rows[r] = global[r];
        // Placeholders go first, otherwise a row beginning with "#ob" would look like a formula
        // below. A global row gets this employee's number too, so a single
        // "@ispv_eviddny(#ob,#pr)" serves all employees.
        rows[r] = value_of(with_placeholders(rows[r], period, number), functions);
    }
    // Formulas see the values computed before them in this pass and the texts after them.
    for (QString& row : rows)
        if (row.startsWith(QLatin1Char('#'))) row = survey_formula_value(row, rows);
    return rows;
}

QByteArray salary_survey_bytes(const SurveyFileInput& input, PayrollFunctions& functions) {
    const QStringList firm = survey_firm_values(input, functions);
    const auto& firm_rows = firm_survey_rows();
    // Row 1 is checked as well, since the ICO is written as an attribute.
    for (int r = 0; r < firm.size(); ++r)
        check_code_page(firm[r], QStringLiteral("Řádek %1 (%2) předpisu pro ekonomický subjekt")
                                     .arg(r + 1)
                                     .arg(firm_rows[static_cast<size_t>(r)].element.toUpper()));

    using xml::XmlAttribute;
    xml::XmlWriter w(xml::XmlEncoding::Windows1250);
    w.open(QStringLiteral("ispv"),
           {{QStringLiteral("struktura"), QStringLiteral("2017")},
            {QStringLiteral("verze"), QStringLiteral("1")},
            {QStringLiteral("podverze"), QStringLiteral("1")},
            {QStringLiteral("xmlns"), kNamespace, true},
            {QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), true},
            {QStringLiteral("xsi:schemaLocation"), kNamespace + QLatin1Char(' ') + kSchema, true}});
    const QString two = QStringLiteral("  ");
    const QString four = QStringLiteral("    ");
    const QString six = QStringLiteral("      ");
    w.open(QStringLiteral("odesilatel"));
    w.element(QStringLiteral("firma"), firm[1], four);
    for (const char* empty : {"jmeno", "email", "telefon"}) w.element(QLatin1String(empty), QString(), four);
    w.element(QStringLiteral("zprava"), input.created.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), four);
    w.close(two);
    w.open(QStringLiteral("zamestnavatel"), {{QStringLiteral("ico"), firm[0]}}, two);
    w.open(QStringLiteral("ekonomickySubjekt"), {}, four);
    // Starts at index 1 because the ICO in row 1 already went out as the attribute of
    // `zamestnavatel`.
    for (int r = 1; r < kFirmSurveyRows; ++r) w.element(firm_rows[static_cast<size_t>(r)].element, firm[r], six);
    w.close(four);
    w.close(two);
    w.open(QStringLiteral("zamestnanci"), {{QStringLiteral("ico"), firm[0]}}, two);

    const QStringList global = read_employee_template(input.payroll_folder, 0);
    const EmployeeTemplates own(input.payroll_folder);
    const auto& rows = employee_survey_rows();
    const QString tab = QStringLiteral("\t  ");
    for (const int employee : input.employees) {
        // Decided before any function is evaluated: the global rows alone never bring an employee
        // into the file.
        if (!own.has(employee)) continue;
        const QStringList values = survey_employee_values(input, own.rows(employee), global, employee, functions);
        w.blank_line();
        w.open(QStringLiteral("zamestnanec"), {}, four);
        // Row 1 has no element name. Its value is computed, so a formula can refer to it, but it
        // is neither checked nor written.
        for (int r = 1; r < kEmployeeSurveyRows; ++r) {
            const QString& element = rows[static_cast<size_t>(r)].element;
            check_code_page(values[r], QStringLiteral("Řádek %1 (%2) pracovníka číslo %3")
                                           .arg(r + 1)
                                           .arg(element.toUpper())
                                           .arg(employee));
            const bool tabbed = element == QLatin1String("oborvzd") || element == QLatin1String("nazpoz");
            w.element(element, values[r], tabbed ? tab : six);
        }
        w.close(four);
    }
    w.close(two);
    w.close();
    return w.bytes();
}

QString salary_survey_file_name(const QDate& day) {
    return QStringLiteral("ISPV_%1.xml").arg(day.toString(QStringLiteral("yyyy-MM-dd")));
}

QString write_salary_survey(const SurveyFileInput& input, PayrollFunctions& functions, const QString& outputs_folder) {
    const QFileInfo folder(outputs_folder);
    // Tested before any function is evaluated, so an unusable folder is reported without the work
    // of building the file.
    if (!folder.isDir() || !folder.isWritable())
        throw FileError(QStringLiteral("Do složky %1 nelze zapisovat.").arg(QDir::toNativeSeparators(outputs_folder)));
    // The bytes are complete before the save starts, so a refused character or function leaves the
    // day's file untouched. The name takes its day from the same `created` as `zprava`, which
    // keeps the two in agreement.
    const QByteArray bytes = salary_survey_bytes(input, functions);
    const QString path = QDir(outputs_folder).filePath(salary_survey_file_name(input.created.date()));
    xml::save_xml_file(path, bytes);
    return path;
}

} // namespace morvel::payroll
