/*
 * Writes the ISPV survey templates: the firm's rows, a template shared by all employees under
 * number 0, and separate templates for employees 1 to 3. An existing Ispv_sum.ini stops
 * everything.
 */
#include "demo/payroll/demo_survey_templates.h"

#include "payroll/core/survey/survey_templates.h"
#include "platform/path_resolver.h"

namespace morvel::demo {

void fill_demo_survey_templates(const QString& payroll_folder) {
    if (!find_entry(payroll_folder, QStringLiteral("Ispv_sum.ini")).isEmpty()) return;
    payroll::write_survey_settings(payroll_folder, {1, 1});
    // More entries than kFirmSurveyRows would not compile; fewer would leave null pointers, which
    // become empty strings.
    const char* firm[payroll::kFirmSurveyRows] = {
        "@ico", "@adr1", "@adr2", "@obec", "@psc", "CZ0521", "@hr(#ob,*,m1,Kc_cel,0)", "0", "@hr(#ob,*,m1,Hod_od,0)",
        "0", "@hr(#ob,*,m1,Hod_neod,0)", "@hr(#ob,*,m1,Hod_neod,0)", "10", "9", "0", "0", "0", "0", "0", "0", "0"};
    payroll::write_firm_template(payroll_folder, QStringList(std::begin(firm), std::end(firm)));
    QStringList global(payroll::kEmployeeSurveyRows);
    const std::pair<int, const char*> rows[] = {
        {2, "#pr"},
        {3, "@ispv_roknar(#pr)"},
        {4, "@ispv_pohlavi(#pr)"},
        {5, "CZ"},
        {6, "M"},
        {8, "@ispv_invald(#pr)"},
        {9, "CZ0521"},
        {10, "1"},
        {13, "N"},
        {14, "N"},
        {15, "@ispv_dobazam(#ob,#pr)"},
        {16, "@ispv_eviddny(#ob,#pr)"},
        {17, "@ispv_konecep(#ob,#pr)"},
        {18, "@ispv_fondsta(#ob,#pr,40)"},
        {19, "@ispv_fondsje(#ob,#pr)"},
        {20, "@hr(#ob,#pr,m1,Hod_od,2)"},
        {21, "0"},
        {22, "@hr(#ob,#pr,m1,Hod_neod,2)"},
        {25, "@ispv_absnemoc(#ob,#pr,abc,2)"},
        {27, "@hr(#ob,#pr,m1,Kc_cel,0)"},
        {28, "0"},
        {29, "0"},
        {30, "0"},
        {31, "0"},
        {33, "0"},
        {34, "0"},
        {35, "#27/20,2"},
    };
    // The table counts rows from 1 and the list from 0. Rows not named stay empty, among them 11
    // and 12, which the employees' own templates fill.
    for (const auto& [row, text] : rows) global[row - 1] = QString::fromUtf8(text);
    payroll::write_employee_template(payroll_folder, 0, global);
    const std::tuple<int, const char*, const char*> own[] = {
        {1, "13210", "Vedoucí farmy"}, {2, "43110", "Účetní"}, {3, "83411", "Traktorista"}};
    for (const auto& [employee, isco, position] : own) {
        QStringList r(payroll::kEmployeeSurveyRows);
        // Indexes 10 to 12 are rows 11 to 13: the occupation code, the position and, for employee
        // 1 only, "A" where the shared template has "N".
        r[10] = QString::fromUtf8(isco);
        r[11] = QString::fromUtf8(position);
        if (employee == 1) r[12] = QStringLiteral("A");
        payroll::write_employee_template(payroll_folder, employee, r);
    }
}

} // namespace morvel::demo
