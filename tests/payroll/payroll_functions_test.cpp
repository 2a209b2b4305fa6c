/*
 * Evaluates the template functions written as "@name(arguments)" over a small 2025 payroll and
 * compares the resulting texts. The fixture fills the firm's payroll folder, and an evaluator
 * opened on the same folders reads the rows from there. Expected values are sums that can be
 * worked out by hand from the fixture, so changing a fixture row means recalculating them. Other
 * tests cover the end of employment, refused arguments and unreadable times.
 */
#include "payroll/core/survey/payroll_functions.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "support/firm_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// A 2025 payroll: employee 5 (a man, employed since 2019, 40 h a week) with module-1 wages
// of 1000 and column-12 rows of 100 in January to March and July; employee 6 (a woman, from
// 1 March 2025, 30 h a week, left on 15 March 2025 in one case below); pay lists of January.
struct SurveyPayroll {
    // The order of the members matters: firm is built in temp, and db opens in the folder that
    // firm supplies. Employee 6 has no birth date, just a birth number whose month part 51
    // includes the 50 added for women.
    SurveyPayroll() : firm(temp, QStringLiteral("FIRMA25")), db(firm.payrollFolder()) {
        create_missing_payroll_tables(db);
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno, rc, narozen, pomer_od, pomer_do, tpd, Odp_invalidita)"
                " VALUES (5, 'Novák', 'Jan', '800101/1234', '1980-01-01', '2019-04-01', NULL, 40, 1765),"
                " (6, 'Malá', 'Eva', '855101/1234', NULL, '2025-03-01', NULL, 30, 1345)");
        // The other months get no wage rows, so a period such as 4:6 sums to 0. One month holds
        // 1000 + 100 + 500 = 1600 in module 1, plus 77 in module 5.
        for (int month : {1, 2, 3, 7}) {
            db.createTable(month_table_layout("Hrube", month));
            const QString insert = QString("INSERT INTO %1 (Mesic, Cislo_pracovnika, Modul, Sloupec, Kc_cel, Kc1, Kc2,"
                                           " Hod_od) VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(month_table_name("Hrube", month));
            db.exec(insert, {month, 5, 1, 3, 1000.0, 10.0, 4.0, 8.0});
            db.exec(insert, {month, 5, 1, 12, 100.0, 0.0, 0.0, 2.0});
            db.exec(insert, {month, 6, 1, 3, 500.0, 0.0, 0.0, 4.0});
            db.exec(insert, {month, 6, 5, 20, 77.0, 0.0, 0.0, 0.0});
        }
        db.createTable(month_table_layout("Listin", 1));
        db.exec("INSERT INTO Listin01 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota) VALUES"
                " (1, 5, 6, 9, 1100.333), (1, 5, 14, 1, 900), (1, 6, 6, 9, 500)");
        // Fund times are texts in hours and minutes, and an empty one adds nothing. The August row
        // checks that a period ending in June leaves it out.
        db.exec("INSERT INTO Nahrady (Cislo_pracovnika, Mesic, Fond_A, Fond_B, Fond_C) VALUES"
                " (5, 2, '8:30', '1:00', ''), (5, 8, '4:00', '', ''), (6, 2, '2:15', '', '')");
    }
    PayrollFunctions functions() {
        PayrollFunctions f(firm.payrollFolder(), firm.ledgerFolder(), 2025);
        // Fixes today's date so that results do not depend on when the tests run. Tests that
        // change rows do so before calling this function.
        f.set_today(DateValue::fromYmd(2025, 6, 30));
        return f;
    }
    test::TempFolder temp;
    test::FirmFixture firm;
    store::Database db;
};

} // namespace

// The functions of the templates and their values over the fixture; the texts exactly as the
// templates and the file show them.
TEST(PayrollFunctions, ValuesOfTheTemplatesFunctions) {
    SurveyPayroll p;
    PayrollFunctions f = p.functions();
    // Some results worked out: 5031 is 3 * (1600 + 77). The formula with Kc1 and Kc2 gives 14 *
    // 1.5 - 4 = 17 for one row and -1 for the other, so 16. Dividing by Kc1 skips the row where it
    // is zero. Service from April 2019 to June 2025 is 6,25 years. The fund 1032.0 is 129 weekdays
    // of 8 hours, and 516.0 is 86 weekdays from March at 6 hours. Absence "ab" adds 8:30 and 1:00
    // to 9,5.
    const std::pair<const char*, const char*> cases[] = {
        {"@adr1", "Zkušební firma s.r.o."},
        {"@ICO", "12345679"},
        {"@dic", "CZ12345679"},
        {"@psc", "11000"},
        {"@obec", "Praha 1"},
        {"@hr(1:12,*,m1,Kc_cel,0)", "6400"},
        {"@hr(1:3,5,m1-s12,Kc_cel,2)", "3000"},
        {"@hr(1-3,5,m1-s12,Kc_cel,2)", "3000"},
        {"@hr(1:3,5,+12,Kc_cel,0)", "300"},
        {"@hr(1:3,5,+s12,Kc_cel,0)", "300"},
        {"@hr(1:3,5,M1,Kc_cel,0)", "0"},
        {"@hr(7:12,*,m1,Kc_cel,0)", "1600"},
        {"@hr(4:6,*,m1,Kc_cel,0)", "0"},
        {"@hr(1:3,5:6,m1:5,Kc_cel,0)", "5031"},
        {"@hr(1,5,m1,(Kc1 + Kc2) * 1.5 - hod_od / 2,1)", "16"},
        {"@hr(1,5,m1,Kc_cel/Kc1,2)", "100"},
        {"@hr(1, 5 , m 1 , Kc_cel , 0)", "1100"},
        {"@ci(1,5,m6,2)", "1100,33"},
        {"@ci(1:12,*,m6+m14,0)", "2500"},
        {"@ci(2,5,m6,0)", "0"},
        {"@os(5,Prijmeni)", "Novák"},
        {"@os(*,prijmeni)", "Novák"},
        {"@os(5,narozen)", "1.1.1980"},
        {"@os(9,Prijmeni)", ""},
        {"@ispv_roknar(5)", "1980"},
        {"@ispv_roknar(6)", ""},
        {"@ispv_roknar(x)", ""},
        {"@ispv_pohlavi(5)", "M"},
        {"@ispv_pohlavi(6)", "Z"},
        {"@ispv_invald(5)", "P"},
        {"@ispv_invald(6)", "Z"},
        {"@ispv_dobazam(1:6,5)", "6,25"},
        {"@ispv_eviddny(1:12,5)", "365"},
        {"@ispv_eviddny(1:12,6)", "306"},
        {"@ispv_fondsta(1:6,5,40)", "1032.0"},
        {"@ispv_fondsje(1:6,6)", "516.0"},
        {"@ispv_fondsje(1:2,6)", "0"},
        {"@ispv_absnemoc(1:6,5,ab,2)", "9,5"},
        {"@ispv_absnemoc(1:12,5:6,A,2)", "14,75"},
        {"@ispv_absdovol(1:3,5,m1,Hod_od,1)", "240"},
        {"@ispv_konecep(1:12,5)", "0"},
        {"@nic", ""},
    };
    // The function text is printed on a failure, as the loop gives all cases the same line. An
    // unknown name such as @nic yields an empty text, not an error.
    for (const auto& [function, expected] : cases)
        EXPECT_EQ(payroll_function_text(f.evaluate(QString::fromUtf8(function))), QString::fromUtf8(expected)) << function;
}

// The end of employment as the survey wants it: "0" on the period's last day, the digits otherwise.
TEST(PayrollFunctions, EndOfEmploymentAgainstThePeriod) {
    SurveyPayroll p;
    p.db.exec("UPDATE Os_karty SET pomer_do = '2025-12-31' WHERE Cislo = 5");
    p.db.exec("UPDATE Os_karty SET pomer_do = '2025-03-15' WHERE Cislo = 6");
    PayrollFunctions f = p.functions();
    // The period 7:12 ends on 31 December, the very day employee 5 leaves, hence "0". Employee 6
    // left before the period began, and the date still comes out as digits.
    EXPECT_EQ(f.evaluate("@ispv_konecep(7:12,5)").toString(), "0");
    EXPECT_EQ(f.evaluate("@ispv_konecep(7:12,6)").toString(), "20250315");
    // Both end days count: 1 to 15 March is 15 days. After that the employment is over, so the
    // fund for 7:12 is 0.
    EXPECT_EQ(f.evaluate("@ispv_eviddny(1:12,6)").toString(), "15");
    EXPECT_EQ(f.evaluate("@ispv_fondsje(7:12,6)").toString(), "0");
}

// Texts that would reach a statement or read outside the allowed columns are refused with the
// function named; nothing of them is evaluated.
TEST(PayrollFunctions, RefusedArguments) {
    SurveyPayroll p;
    PayrollFunctions f = p.functions();
    // The rows cover foreign SQL, columns outside the allowed list, unbalanced brackets, bad
    // module terms and missing arguments. Wildcards depend on the function: @hr takes * for the
    // employee but not for the module, and @ispv_absnemoc takes the range 5:6 but not *.
    const char* refused[] = {
        "@hr(1:3,5,m1,Kc_cel;DROP TABLE Os_karty,0)",
        "@hr(1:3,5,m1,Prijmeni,0)",
        "@hr(1:3,5,m1,Kc_cel) OR 1=1,0)",
        "@hr(1:3,5,m1,'Kc_cel',0)",
        "@hr(1:3,5,m1,(Kc_cel,0)",
        "@hr(1:3,5,m1,,0)",
        "@hr(1:3,5 OR 1=1,m1,Kc_cel,0)",
        "@hr(1:3,5,m1 OR 1=1,Kc_cel,0)",
        "@hr(1:3,5,m1.5,Kc_cel,0)",
        "@hr(1:3,5,-m1,Kc_cel,0)",
        "@hr(1:3,5,*,Kc_cel,0)",
        "@hr(1:3,-5,m1,Kc_cel,0)",
        "@hr(a:3,5,m1,Kc_cel,0)",
        "@hr(1:3,5,m1,Kc_cel,x)",
        "@hr(1:3,5,m1,Kc_cel)",
        "@ci(1:3,5,m6)",
        "@os(5,heslo)",
        "@os(5:6,Prijmeni)",
        "@ispv_absnemoc(1:6,*,a,2)",
        "@ispv_absdovol(1:3,*,m1,Hod_od,1)",
    };
    for (const char* function : refused) {
        try {
            f.evaluate(QString::fromUtf8(function));
            // Reached when nothing was thrown; it records the failure and lets the remaining texts
            // run.
            ADD_FAILURE() << "accepted: " << function;
        } catch (const ActionError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(function).trimmed())) << e.message().toStdString();
        }
    }
    // Both cards are still there, so the DROP TABLE in the first text was not carried out.
    EXPECT_EQ(p.db.scalar("SELECT COUNT(*) FROM Os_karty").toInt(), 2);
}

// A fund that holds no time stops the evaluation.
TEST(PayrollFunctions, MalformedFundTimeFails) {
    SurveyPayroll p;
    // "8h" has no hours and minutes form, and the row falls inside the period 1:6 asked for below.
    p.db.exec("INSERT INTO Nahrady (Cislo_pracovnika, Mesic, Fond_A) VALUES (5, 3, '8h')");
    PayrollFunctions f = p.functions();
    EXPECT_THROW(f.evaluate("@ispv_absnemoc(1:6,5,a,2)"), ActionError);
    // Fund B alone still works, because the unreadable text sits in fund A and is not read. The
    // result is February's 1:00, shown as "1" despite the two decimals asked for.
    EXPECT_EQ(payroll_function_text(f.evaluate("@ispv_absnemoc(1:6,5,b,2)")), "1");
}
