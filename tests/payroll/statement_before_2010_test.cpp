#include "payroll/core/submissions/statement_before_2010.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// March 2009: a base of each kind, compensation in a configured column, and benefit rows whose
// notes carry their day counts at the form's positions.
struct Statement2009Firm {
    Statement2009Firm() {
        payroll.createTable(month_table_layout(QStringLiteral("Listin"), 3));
        row(1, 61, 0, 10000, "1 ");
        row(1, 7, 0, 800, "1 ");
        row(2, 61, 0, 10000, "3 ");
        row(1, 5, 20, 1001, "");
        row(1, 4, 0, 600, days("N", 3, 0, 5, 0));
        row(2, 4, 0, 300, days("o", 1, 1, 1, 1));
        row(2, 4, 0, 100, days("P", 0, 0, 0, 0));
        row(1, 4, 0, 0, "N bez dnů");
    }
    static QString days(const char* kind, int a, int b, int c, int d) {
        QString note = QString::fromLatin1(kind).leftJustified(60);
        const std::pair<int, int> at[] = {{22, a}, {25, b}, {40, c}, {49, d}};
        for (const auto& [position, count] : at) note.replace(position, 3, QString::number(count).rightJustified(3));
        return note;
    }
    void row(int employee, int module, int column, double value, const QString& note) {
        payroll.insert(QStringLiteral("Listin03"), {{"Mesic", 3}, {"Cislo_pracovnika", employee}, {"Modul", module},
                                                    {"Sloupec", column}, {"Hodnota", value}, {"Poznamka", note}});
    }
    StatementBefore2010 statement(int rate_code, QStringList& problems) {
        Before2010Rules rules;
        rules.rate_code = rate_code;
        rules.compensation_columns[1] = 20;
        return statement_before_2010(payroll, 3, 2009, rules, QStringLiteral("0"), QStringLiteral("0"), problems);
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
};

} // namespace

TEST(StatementBefore2010, PremiumsBenefitsAndWhatIsToPay) {
    Statement2009Firm f;
    QStringList problems;
    const StatementBefore2010 s = f.statement(1, problems);
    // 25 % of 10 000 with 800 withheld; 21.5 % of the kind-3 10 000 with nothing withheld.
    EXPECT_EQ(s.sickness_premium, "3300");
    EXPECT_EQ(s.pension_premium, "2150");
    EXPECT_EQ(s.total, "5450");
    // No discount table: nothing in the suite writes it, so there are no discounts.
    EXPECT_EQ(s.discounted, "0");
    EXPECT_EQ(s.difference, "5450");
    EXPECT_EQ(s.compensation, "1001");
    EXPECT_EQ(s.compensation_half, "501");
    EXPECT_EQ(s.sickness_days, "8");
    EXPECT_EQ(s.sickness_amount, "600");
    EXPECT_EQ(s.care_days, "4");  // a lower-case kind letter counts
    EXPECT_EQ(s.maternity_cases, "1");
    EXPECT_EQ(s.benefits, "1000");
    EXPECT_EQ(s.to_pay, "3949");
    EXPECT_EQ(problems.size(), 1);  // the sickness row without day counts
    EXPECT_EQ(f.statement(2, problems).compensation_half, "1001");

    // Typed discounts of 500 beside a half-compensation of 501 and benefits of 1 000.
    StatementBefore2010 typed = s;
    typed.discounts = QStringLiteral("500");
    recompute_before_2010_totals(typed);
    EXPECT_EQ(typed.difference, "4950");
    EXPECT_EQ(typed.to_pay, "3449");
    typed.discounts = QStringLiteral("5x");
    typed.difference = QStringLiteral("kept");
    recompute_before_2010_totals(typed);
    EXPECT_EQ(typed.total, "5450");
    EXPECT_EQ(typed.difference, "kept");

    f.payroll.createTable(store::TableBuilder(QStringLiteral("SlevySocPoj")).integer("Mesic").number("Sleva"));
    f.payroll.insert(QStringLiteral("SlevySocPoj"), {{"Mesic", 3}, {"Sleva", 300.4}});
    f.payroll.insert(QStringLiteral("SlevySocPoj"), {{"Mesic", 3}, {"Sleva", 0}});
    f.payroll.insert(QStringLiteral("SlevySocPoj"), {{"Mesic", 4}, {"Sleva", 99}});
    const StatementBefore2010 discounted = f.statement(1, problems);
    EXPECT_EQ(discounted.discounted, "1");
    EXPECT_EQ(discounted.discounts, "300");
}
