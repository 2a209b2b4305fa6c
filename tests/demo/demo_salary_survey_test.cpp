#include "demo/demo_firm.h"
#include "payroll/core/survey/payroll_functions.h"
#include "payroll/core/survey/survey_file.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace morvel;

// The demonstration firm ships its salary-survey templates: the first half-year's file reports
// the three employees with own rows, their January wages summed by the shared template's functions.
TEST(DemoSalarySurvey, FirstHalfYearFileOfTheShippedTemplates) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    const QString firm = temp.file("root/data/DEMO26");
    payroll::PayrollFunctions functions(firm + "/Mzdy", firm + "/Ucet", 2026);
    const payroll::SurveyFileInput input{firm + "/Mzdy", 1, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                                         QDateTime(QDate(2026, 7, 20), QTime(9, 0))};
    const QString path = payroll::write_salary_survey(input, functions, temp.mkdir("vystupy"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const test::XmlNode root = test::read_xml(file.readAll());
    const test::XmlNode* employees = root.child("zamestnanci");
    ASSERT_NE(employees, nullptr);
    QStringList reported;
    for (const test::XmlNode& e : employees->children) reported << e.at("idzam") + ":" + e.at("nazpoz");
    EXPECT_EQ(reported, (QStringList{"3:Traktorista", "2:Účetní", "1:Vedoucí farmy"}));
    EXPECT_EQ(employees->children[2].at("roknar"), "1980");
    EXPECT_NE(employees->children[2].at("mzda"), "0");
    EXPECT_EQ(root.at("zamestnavatel/ekonomickySubjekt/lau1"), "CZ0521");
}
