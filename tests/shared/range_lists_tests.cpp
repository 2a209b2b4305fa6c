#include "shared/core/range_lists.h"

#include <gtest/gtest.h>

using namespace morvel;

TEST(RangeListCondition, ValuesAndRanges) {
    const struct {
        const char* list;
        const char* sql;
    } cases[] = {
        {"501:599, 604", "(CISLO_PRACOVNIKA>=501 AND CISLO_PRACOVNIKA<=599) OR (CISLO_PRACOVNIKA=604)"},
        {" * ", ""},
        {"7", "(CISLO_PRACOVNIKA=7)"},
        {"007,", "(CISLO_PRACOVNIKA=7)"},
        {"5 9 : 6 1", "(CISLO_PRACOVNIKA>=59 AND CISLO_PRACOVNIKA<=61)"},
        // A reversed range stays as written and selects nothing.
        {"599:501", "(CISLO_PRACOVNIKA>=599 AND CISLO_PRACOVNIKA<=501)"},
    };
    for (const auto& c : cases) {
        const SqlCondition r = range_list_condition(c.list, "CISLO_PRACOVNIKA");
        EXPECT_TRUE(r.ok()) << c.list << ": " << r.error.toStdString();
        EXPECT_EQ(r.sql, QString::fromLatin1(c.sql)) << c.list;
    }
}

TEST(RangeListCondition, RefusesAnythingButIntegers) {
    const char* garbage[] = {"1;DROP TABLE x", "1) OR (1=1", "5:", ":5", "1:2:3", "a", "1,,2", "1.5", "0x10"};
    for (const char* list : garbage) {
        const SqlCondition r = range_list_condition(list, "Su");
        EXPECT_FALSE(r.ok()) << list;
        EXPECT_TRUE(r.sql.isEmpty()) << list;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8("není celé číslo"))) << list;
    }
    EXPECT_FALSE(range_list_condition("1", "Su; DELETE").ok());
    EXPECT_FALSE(range_list_condition("1", "").ok());
    EXPECT_TRUE(range_list_condition("1", "U.Su").ok());
}

TEST(RangeListCondition, OverlongListIsRefusedNotCut) {
    QStringList values;
    for (int i = 100000; i < 100060; ++i)
        values << QString::number(i);
    const SqlCondition r = range_list_condition(values.join(','), "CISLO");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.sql.isEmpty());
    values.resize(20);
    const SqlCondition fits = range_list_condition(values.join(','), "CISLO");
    EXPECT_TRUE(fits.ok());
    EXPECT_EQ(fits.sql.count(" OR "), 19);
}

TEST(SplitSignedTerms, OperatorsOpenTerms) {
    EXPECT_EQ(split_signed_terms("+m1:5-s3+7"), QStringList({"+m1:5", "-s3", "+7"}));
    EXPECT_EQ(split_signed_terms("m2"), QStringList({"+m2"}));
    EXPECT_EQ(split_signed_terms("+m1++s2"), QStringList({"+m1", "+", "+s2"}));
    EXPECT_EQ(split_signed_terms("s1x s2/s3"), QStringList({"+s1", "x s2", "/s3"}));
    EXPECT_TRUE(split_signed_terms("").isEmpty());
}

TEST(FormulaToConditions, PlusTermsAndOtherTerms) {
    const FormulaConditions f = formula_to_conditions("+m1:5-s3+7");
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f.plus, "(MODUL>=1 AND MODUL<=5) OR (SLOUPEC=7)");
    EXPECT_EQ(f.other, "(SLOUPEC=3)");
    const FormulaConditions first = formula_to_conditions(" m 2 ");
    EXPECT_EQ(first.plus, "(MODUL=2)");
    EXPECT_EQ(first.other, "");
    const FormulaConditions all = formula_to_conditions("*");
    EXPECT_TRUE(all.ok());
    EXPECT_TRUE(all.plus.isEmpty() && all.other.isEmpty());
    EXPECT_EQ(module_column_condition("/s4:6").sql, " OR (SLOUPEC>=4 AND SLOUPEC<=6)");
}

TEST(FormulaToConditions, RefusesGarbage) {
    const char* garbage[] = {"+m1 OR 1=1", "+m", "+s1:", "+m1++s2", "+(1)", "+s1;drop"};
    for (const char* formula : garbage) {
        const FormulaConditions f = formula_to_conditions(formula);
        EXPECT_FALSE(f.ok()) << formula;
        EXPECT_TRUE(f.plus.isEmpty() && f.other.isEmpty()) << formula;
    }
}

TEST(NumberInList, NumbersAndDashRanges) {
    EXPECT_TRUE(number_in_list(7, "1,3,5-9"));
    EXPECT_FALSE(number_in_list(4, "1,3,5-9"));
    EXPECT_TRUE(number_in_list(3, "1,3,5-9"));
    EXPECT_TRUE(number_in_list(501, "100-199; 500-599"));
    EXPECT_FALSE(number_in_list(5, "-5"));
    EXPECT_FALSE(number_in_list(5, "5-"));
    EXPECT_FALSE(number_in_list(5, ""));
    EXPECT_TRUE(number_in_range_text(10, "9-12"));
    EXPECT_FALSE(number_in_range_text(10, "12-9"));
    EXPECT_FALSE(number_in_range_text(10, "9-a"));
    EXPECT_TRUE(number_in_range_text(12, "1-1-2")); // every digit after the first dash: 1 to 12
    EXPECT_FALSE(number_in_range_text(10, "99999999999999999999-1"));
}
