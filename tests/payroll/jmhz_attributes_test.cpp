// The attribute definitions of the employer's monthly report and the values their functions give.
#include "jmhz_fixture.h"
#include "payroll/core/jmhz/attribute_functions.h"
#include "payroll/core/jmhz/attribute_table.h"
#include "payroll/core/jmhz/personnel_record.h"
#include "payroll/core/jmhz/registration_submissions.h"
#include "shared/core/action_error.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

TEST(JmhzCorrections, EachCodeTurnsTheFunctionsTextAsItsRuleSays) {
    test::JmhzPayroll f;
    AttributeEvaluator e(f.payroll_folder);
    e.current_year = 2026;
    const struct {
        int code;
        const char* in;
        const char* out;
    } cases[] = {
        {0, " as is ", " as is "},
        {1, "31.12.2025", "2025-12-31"}, {1, "1.4.2026", "2026-04-01"}, {1, "31/12/2025", ""}, {1, "31.2.2025", ""}, {1, " ", ""},
        {2, "850101/1234", "8501011234"},
        {3, "1234,01", "1235"}, {3, "-1,5", "-1"}, {3, "12.5", "13"}, {3, "x", ""},
        {4, "True", "A"}, {4, "false", "N"}, {4, "", "N"},
        {5, "Polní 12/3", "12/3"}, {6, "Polní 12/3", "Polní"},
        // One rule for two-digit years: a year after this one is of the 1900s.
        {7, "010150", "1950-01-01"}, {7, "010149", "1949-01-01"}, {7, "010126", "2026-01-01"}, {7, "01012025", ""}, {7, "0101xx", ""},
        {8, "1", "111"}, {8, "7", ""}, {8, "", ""},
        {9, "390 01", "39001"},
        {11, "unknown code", "unknown code"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(e.correct(c.code, QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.code << " " << c.in;
}

TEST(JmhzCorrections, InsuredPersonIdentifier) {
    const struct {
        const char* oic;
        bool valid;
    } cases[] = {{"1234567895", true}, {"1234567894", false}, {"2234567891", false}, {"123456789", false},
                 {"12345678950", false}, {"12345678a5", false},
                 // 100000010 leaves 10 when divided by 11: only a final 0 is right.
                 {"1000000100", true}, {"1000000101", false}};
    for (const auto& c : cases) EXPECT_EQ(is_valid_oic(QString::fromLatin1(c.oic)), c.valid) << c.oic;
}

TEST(JmhzRanges, ColumnsAndModulesBecomeOneBoundCondition) {
    const struct {
        const char* ranges;
        const char* sql;
        QVariantList params;
    } cases[] = {
        {"S1-5, M3", "(sloupec BETWEEN ? AND ? OR modul = ?)", {1, 5, 3}},
        {"S1-S5", "(sloupec BETWEEN ? AND ?)", {1, 5}},
        {"1-10", "(sloupec BETWEEN ? AND ?)", {1, 10}},
        {"M10-M14", "(modul BETWEEN ? AND ?)", {10, 14}},
        {"S1-M4", "(modul BETWEEN ? AND ?)", {1, 4}},
        {"s12", "(sloupec = ?)", {12}},
    };
    for (const auto& c : cases) {
        const auto condition = range_condition(QString::fromLatin1(c.ranges));
        ASSERT_TRUE(condition) << c.ranges;
        EXPECT_EQ(condition->sql, QString::fromLatin1(c.sql)) << c.ranges;
        EXPECT_EQ(condition->params, c.params) << c.ranges;
    }
    EXPECT_FALSE(range_condition(QStringLiteral(" , ,")));
}

TEST(JmhzFunctions, CardNetAndGrossValuesOfOneEmployee) {
    test::JmhzPayroll f;
    f.registered_employee(1);
    f.card(2, {{"Prijmeni", "Malá"}, {"tpd", 37.5}, {"Duchodce", true}});
    f.payroll.createTable(month_table_layout(QStringLiteral("Listin"), 5));
    f.payroll.createTable(month_table_layout(QStringLiteral("Hrube"), 5));
    const auto row = [&](const char* table, int who, int module, int column, double value) {
        f.payroll.insert(QString::fromLatin1(table), {{"Cislo_pracovnika", who}, {"Modul", module}, {"Sloupec", column},
                                                       {QString::fromLatin1(table) == "Listin05" ? "Hodnota" : "Kc_cel", value}});
    };
    row("Listin05", 1, 1, 3, 1000.25);
    row("Listin05", 1, 2, 5, 500);
    row("Listin05", 1, 3, 9, 7);
    row("Listin05", 2, 1, 3, 99);  // another employee's row never counts
    row("Hrube05", 1, 1, 3, 20000);
    row("Hrube05", 1, 4, 1, 1500.5);

    AttributeEvaluator e(f.payroll_folder);
    AttributeDefinition a;
    const auto value = [&](int function, const char* parameter, int correction, std::optional<int> month, int who) {
        a.funkce = function;
        a.parametry = QString::fromUtf8(parameter);
        a.korekce = correction;
        return e.function_value(a, month, who);
    };
    EXPECT_EQ(value(1, "Prijmeni", 0, {}, 1), "Novák");
    EXPECT_EQ(value(1, "narozen", 0, {}, 1), "1.1.1985");
    EXPECT_EQ(value(1, "narozen", 1, {}, 1), "1985-01-01");
    EXPECT_EQ(value(1, "tpd", 0, {}, 2), "37,5");
    EXPECT_EQ(value(1, "Duchodce", 0, {}, 2), "True");
    EXPECT_EQ(value(1, "Titul", 4, {}, 2), "N");  // a null field, then "N"
    EXPECT_EQ(value(1, "Prijmeni || ' ' || Jmeno", 0, {}, 1), "Novák Jan");
    EXPECT_EQ(value(1, "Prijmeni", 0, {}, 99), "");
    EXPECT_EQ(value(2, "S3, S5", 0, 5, 1), "1500,25");
    EXPECT_EQ(value(2, "M1-M3", 0, 5, 1), "1507,25");
    EXPECT_EQ(value(2, "S4", 0, 5, 1), "");
    EXPECT_EQ(value(2, "S3", 0, {}, 1), "");  // the registration gives no month
    EXPECT_EQ(value(2, " , ", 0, 5, 1), "chyba");
    EXPECT_EQ(value(2, "S3", 0, 6, 1), "chyba");  // no pay list of June
    EXPECT_EQ(value(3, "M1-M4; Kc_cel", 3, 5, 1), "21501");
    EXPECT_EQ(value(3, "M1; Neni", 0, 5, 1), "chyba");
    // A summed column is a column of the table, never an expression.
    EXPECT_EQ(value(3, "M1; Kc_cel) FROM Os_karty --", 0, 5, 1), "chyba");
}

TEST(JmhzFunctions, ACardExpressionOnlyReadsTheCards) {
    test::JmhzPayroll f;
    f.registered_employee(1);
    AttributeEvaluator e(f.payroll_folder);
    const char* refused[] = {
        "1; DELETE FROM karty; select 1",             // a second statement
        "Prijmeni from os_karty; drop table karty --", // the same behind a comment
        "(SELECT hodnota FROM karty LIMIT 1)",         // another table of the folder
        "(SELECT name FROM sqlite_master LIMIT 1)",
        "Prijmeni) hodnota FROM os_karty; UPDATE os_karty SET Prijmeni = 'X' --",
        "Neni_takovy_sloupec",
    };
    for (const char* expression : refused)
        EXPECT_THROW(e.card_field_value(QString::fromLatin1(expression), 1), store::StoreError) << expression;
    EXPECT_EQ(f.payroll.scalar("SELECT Prijmeni FROM Os_karty WHERE Cislo = 1").toString(), "Novák");
    EXPECT_EQ(f.payroll.scalar("SELECT count(*) FROM karty").toInt(), 10);
}

TEST(JmhzAttributeTable, FiltersSortsAndChangesOnlyInDeveloperMode) {
    test::JmhzPayroll f;
    store::Database templates(f.templates);
    AttributeFilter cards;
    cards.funkce = 1;
    cards.with_code_list = true;
    const QList<AttributeDefinition> rows = read_attributes(templates, cards);
    ASSERT_FALSE(rows.isEmpty());
    for (const AttributeDefinition& a : rows) EXPECT_TRUE(a.funkce == 1 && !a.ciselnik.isEmpty()) << a.id.toStdString();
    AttributeFilter by_name;
    by_name.nazev = QStringLiteral("pobyt");
    by_name.sort = 2;
    const QList<AttributeDefinition> addresses = read_attributes(templates, by_name);
    ASSERT_EQ(addresses.size(), 5);
    EXPECT_EQ(addresses.first().nazev, "Trvalý pobyt - číslo domu");

    AttributeDefinition renamed = find_attribute(read_attributes(templates), QStringLiteral("10235"));
    renamed.id = QStringLiteral("10235X");
    renamed.parametry = QStringLiteral("Prijmeni");
    EXPECT_THROW(save_attribute(templates, renamed, QStringLiteral("10235"), false), ActionError);
    EXPECT_THROW(delete_attribute(templates, QStringLiteral("10235"), false), ActionError);
    EXPECT_FALSE(find_attribute(read_attributes(templates), QStringLiteral("10235")).id.isEmpty());
    save_attribute(templates, renamed, QStringLiteral("10235"), true);
    EXPECT_TRUE(find_attribute(read_attributes(templates), QStringLiteral("10235")).id.isEmpty());
    EXPECT_EQ(find_attribute(read_attributes(templates), QStringLiteral("10235X")).parametry, "Prijmeni");
    renamed.nazev.clear();
    EXPECT_THROW(save_attribute(templates, renamed, {}, true), ActionError);
}

TEST(JmhzPersonnel, ChecksAndStoresTheValuesOfOneEmployee) {
    test::JmhzPayroll f;
    PersonnelValues v;
    v.insert("10051", "1234567894");
    v.insert("10228", QString(23, QLatin1Char('1')));
    v.insert("10086", "31.2.2026");
    v.insert("10087", "1.3.2026");
    EXPECT_EQ(check_personnel_record(v), QStringList({"Neplatná specifikace OIČ.", "ID zaměstnání musí mít maximálně 22 znaků.",
                                                      "Zdravotní omezení od musí být platné datum."}));
    v.insert("10051", "1234567895");
    v.insert("10228", "12");
    v.insert("10086", "");
    v.insert("10087", "1.1.2025");  // before "od" is accepted
    EXPECT_TRUE(check_personnel_record(v).isEmpty());
    v.insert("10238", "A");
    v.insert("10070", "X123");
    save_personnel_values(f.payroll, 7, v);
    EXPECT_EQ(read_personnel_values(f.payroll, 7).value("10238"), "A");
    v.insert("10238", "");  // an unticked box and a cleared text delete their values
    v.insert("10070", "");
    save_personnel_values(f.payroll, 7, v);
    EXPECT_EQ(f.payroll.scalar("SELECT count(*) FROM karty WHERE cislo = 7 AND id IN ('10238', '10070')").toInt(), 0);
    EXPECT_EQ(employee_attribute(f.payroll, 7, "10051"), "1234567895");
}

TEST(JmhzShippedData, TheAttributeTableItsCodeListsAndTheObligations) {
    test::JmhzPayroll f;
    f.registered_employee(1);
    store::Database templates(f.templates);
    const store::TableDef shipped = templates.tableDef(QStringLiteral("atributy"));
    const store::TableDef designed = attribute_table_def();
    ASSERT_EQ(shipped.fields.size(), designed.fields.size());
    for (int i = 0; i < designed.fields.size(); ++i) {
        EXPECT_EQ(shipped.fields[i].name, designed.fields[i].name);
        EXPECT_EQ(shipped.fields[i].type, designed.fields[i].type) << designed.fields[i].name.toStdString();
    }
    const QList<AttributeDefinition> rows = read_attributes(templates);
    AttributeEvaluator e(f.payroll_folder);
    for (const AttributeDefinition& a : rows) {
        EXPECT_TRUE(a.parametry.size() < 30) << a.id.toStdString();  // the whole expression fits its field
        if (a.funkce == 1) {
            EXPECT_NO_THROW(e.function_value(a, std::nullopt, 1)) << a.id.toStdString();
        }
        if (!a.ciselnik.isEmpty()) {
            EXPECT_TRUE(QFile::exists(test::shipped_data("sablony/" + a.ciselnik + ".cis"))) << a.ciselnik.toStdString();
        }
    }
    for (const QString& id : registration_attribute_ids()) EXPECT_FALSE(find_attribute(rows, id).id.isEmpty()) << id.toStdString();
    for (const PersonnelField& p : personnel_fields()) {
        EXPECT_FALSE(find_attribute(rows, p.id).id.isEmpty()) << p.id.toStdString();
        if (!p.code_list.isEmpty()) {
            EXPECT_TRUE(QFile::exists(test::shipped_data("sablony/" + p.code_list + ".cis")));
        }
    }
    for (const char* list : {"akce_povinnost", "mz_akce_regzec", "mz_xml_slovnik", "personalistika_volitelne_sloupce",
                             "okresy", "gfr_pracoviste_nadrizene", "gfr_pracoviste", "mz_atributy_funkce",
                             "mz_atributy_korekce", "druh_cinnosti"})
        EXPECT_TRUE(QFile::exists(test::shipped_data(QStringLiteral("sablony/%1.cis").arg(QLatin1String(list))))) << list;
}
