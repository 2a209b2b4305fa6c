#include "payroll/core/survey/payroll_functions.h"
#include "payroll/core/survey/survey_file.h"
#include "payroll/core/survey/survey_templates.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/code_page.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "support/golden_file.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// A 2025 firm "Novák & syn" with two cards: employee 5 has wages of module 1 (1000 and a column-12
// row of 100) in January and July, employee 6 has none; the firm template, the global template
// and employee 5's own rows.
struct Survey {
    Survey() : firm(temp, QStringLiteral("FIRMA25")), db(firm.payrollFolder()) {
        create_missing_payroll_tables(db);
        store::Database(firm.ledgerFolder()).exec("UPDATE Setup SET ADR1 = 'Novák & syn'");
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, rc, narozen, pomer_od) VALUES"
                " (5, 'Novák', '800101/1234', '1980-01-01', '2019-04-01'), (6, 'Malá', '855101/1234', NULL, NULL)");
        for (int month : {1, 7}) {
            db.createTable(month_table_layout("Hrube", month));
            const QString insert = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Kc_cel)"
                                           " VALUES (?, ?, ?, ?, ?)").arg(month_table_name("Hrube", month));
            db.exec(insert, {month, 5, 1, 3, 1000.0});
            db.exec(insert, {month, 5, 1, 12, 100.0});
        }
        QStringList mi(kFirmSurveyRows);
        mi[0] = "@ico";
        mi[1] = "@adr1";
        mi[2] = "@adr2";
        mi[3] = "@obec";
        mi[4] = "@psc";
        mi[5] = "  CZ0100 ";
        mi[6] = "@hr(#ob,*,m1,Kc_cel,0)";
        write_firm_template(folder(), mi);
        QStringList global(kEmployeeSurveyRows);
        global[1] = "#pr";
        global[2] = "@ispv_roknar(#pr)";
        global[3] = "@ispv_pohlavi(#pr)";
        global[4] = "CZ";
        global[11] = "Dělník";
        global[26] = "@hr(#ob,#pr,m1,Kc_cel,0)";
        global[27] = "@hr(#ob,#pr,+s12,Kc_cel,0)";
        global[28] = "#27+28,0";
        global[29] = "#31+27,0";
        global[30] = "#27-28,0";
        global[34] = "#27/28,2";
        write_employee_template(folder(), 0, global);
        QStringList own(kEmployeeSurveyRows);
        own[4] = "SK";
        own[11] = "Zedník <mistr>";
        write_employee_template(folder(), 5, own);
    }
    QString folder() const { return firm.payrollFolder(); }
    SurveyFileInput input(int half = 2) const {
        return {folder(), half, {6, 5}, QDateTime(QDate(2025, 3, 5), QTime(10, 15))};
    }
    PayrollFunctions functions() const { return PayrollFunctions(folder(), firm.ledgerFolder(), 2025); }

    test::TempFolder temp;
    test::FirmFixture firm;
    store::Database db;
};

} // namespace

// The file of the second half-year byte for byte: windows-1250, CR LF, the indentation of the
// layout, reserved characters escaped, only the employee with own rows reported, his empty rows
// taken from the global template, formulas over the rows computed before them.
TEST(SalarySurveyFile, BytesOfTheSecondHalfYear) {
    Survey s;
    PayrollFunctions f = s.functions();
    const QByteArray bytes = salary_survey_bytes(s.input(), f);
    EXPECT_TRUE(test::matches_golden("payroll", "ISPV2017.xml", bytes));

    const test::XmlNode root = test::read_xml(bytes);
    EXPECT_EQ(root.name, "ispv");
    EXPECT_EQ(root.namespace_uri, "http://www.ispv.cz/schema/ispv2017");
    EXPECT_EQ(root.at("odesilatel/firma"), "Novák & syn");
    EXPECT_EQ(root.at("zamestnanci/zamestnanec/nazpoz"), "Zedník <mistr>");
}

// The first half-year sums January to June for the firm and the employees alike.
TEST(SalarySurveyFile, FirstHalfYearPeriods) {
    Survey s;
    PayrollFunctions f = s.functions();
    const SurveyFileInput input = s.input(1);
    EXPECT_EQ(survey_firm_values(input, f)[6], "1100");
    const QStringList values = survey_employee_values(input, read_employee_template(s.folder(), 5),
                                                      read_employee_template(s.folder(), 0), 5, f);
    EXPECT_EQ(values[26], "1100");
    EXPECT_EQ(values[28], "1200");
}

// Written under the day's name in the outputs folder and overwritten by a second run; a run that
// fails (a function refused, a character windows-1250 lacks) leaves the earlier file as it was
// and no temporary file behind.
TEST(SalarySurveyFile, WrittenWholeOrNotAtAll) {
    Survey s;
    const QString out = s.temp.mkdir("vystupy");
    PayrollFunctions f = s.functions();
    const QString path = write_salary_survey(s.input(), f, out);
    EXPECT_EQ(QFileInfo(path).fileName(), "ISPV_2025-03-05.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();

    QStringList own = read_employee_template(s.folder(), 5);
    own[11] = "Zedník 日";
    write_employee_template(s.folder(), 5, own);
    PayrollFunctions again = s.functions();
    try {
        write_salary_survey(s.input(), again, out);
        ADD_FAILURE() << "a character windows-1250 lacks was written";
    } catch (const ActionError& e) {
        EXPECT_TRUE(e.message().contains("Řádek 12 (NAZPOZ) pracovníka číslo 5")) << e.message().toStdString();
    }
    own[11] = "@hr(#ob,#pr,m1,Kc_cel;1,0)";
    write_employee_template(s.folder(), 5, own);
    PayrollFunctions third = s.functions();
    EXPECT_THROW(write_salary_survey(s.input(), third, out), ActionError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), first);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"ISPV_2025-03-05.xml"});

    EXPECT_THROW(write_salary_survey(s.input(), third, s.temp.path() + "/chybi"), std::exception);
}

// Templates keep only the rows that hold something; an employee left with none is no longer
// reported. Formulas skip zero operands and give 0 for what they cannot read.
TEST(SalarySurveyTemplates, RowsAndFormulas) {
    Survey s;
    EXPECT_TRUE(has_employee_template(s.folder(), 5));
    EXPECT_FALSE(has_employee_template(s.folder(), 6));
    EXPECT_EQ(read_employee_template(s.folder(), 5)[4], "SK");
    EXPECT_EQ(read_firm_template(s.folder())[5], "CZ0100");
    write_employee_template(s.folder(), 5, QStringList(kEmployeeSurveyRows, "  "));
    EXPECT_FALSE(has_employee_template(s.folder(), 5));

    QStringList rows(kEmployeeSurveyRows);
    rows[2] = "1500";
    rows[3] = "250,4";
    rows[4] = "0";
    rows[5] = "abc";
    const std::pair<const char*, const char*> cases[] = {
        {"#3+4,0", "1750"}, {"#3*5,0", "1500"},  {"#3/5,2", "1500"}, {"#3/4,2", "5,99"}, {"#3-4,1", "1249,6"},
        {"#3+6,0", "0"},    {"#3+4", "0"},       {"#3+36,0", "0"},   {"#3+4,x", "0"},
    };
    for (const auto& [formula, value] : cases) EXPECT_EQ(survey_formula_value(formula, rows), value) << formula;

    const SurveySettings defaults = read_survey_settings(s.folder());
    EXPECT_EQ(defaults.closed_half, 1);
    EXPECT_EQ(defaults.workplace, 0);
    write_survey_settings(s.folder(), {2, 1});
    EXPECT_EQ(read_survey_settings(s.folder()).closed_half, 2);
    EXPECT_EQ(read_survey_settings(s.folder()).workplace, 1);
    EXPECT_EQ(survey_periods(2).firm, "7:12");
    EXPECT_EQ(survey_periods(2).employees, "1:12");
}
