#include "livestock/core/values/animal_depreciation.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace morvel::livestock;

namespace {

struct ScheduleCase {
    double value, accumulated, percent;
    int reference_month;
    std::array<double, 12> months;
};

} // namespace

TEST(AnimalDepreciation, ScheduleOfTheYear) {
    const ScheduleCase cases[] = {
        {10000, 0, 20, 3, {0, 0, 0, 167, 167, 167, 167, 167, 167, 167, 167, 164}},
        {12000, 0, 25, 0, {250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 250}},
        {1000, 900, 50, 0, {42, 42, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {5000, 4990, 20, 6, {0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0}},
        {10000, 0, 20, 12, {}},                               // entered in December
        {10000, 0, 0, 0, {}},                                 // no percent
        {10000, 10000, 20, 0, {}},                            // written off
        {10000, 12000, 20, 0, {}},                            // more written off than it is worth
        {1000, 0, 0.5, 0, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},  // never a negative month
        {100000.025, 0, 2, 0, {167, 167, 167, 167, 167, 167, 167, 167, 167, 167, 167, 163}},  // 2000.0005 -> 2000
        {100000.5, 0, 2, 0, {167, 167, 167, 167, 167, 167, 167, 167, 167, 167, 167, 164}},   // 2000.01 -> 2001
    };
    for (const ScheduleCase& c : cases) {
        const auto months = animal_accounting_schedule(c.value, c.accumulated, c.percent, c.reference_month);
        EXPECT_EQ(months, c.months) << c.value << " " << c.accumulated << " " << c.percent << " " << c.reference_month;
    }
}

TEST(AnimalDepreciation, TaxDepreciationOfTheYear) {
    struct TaxCase {
        double entry_price, accumulated;
        int group;
        double percent;
        int year;
        std::optional<double> expected;
    };
    const TaxCase cases[] = {
        {10000, 0, 1, 20, 0, 2000},       // straight line
        {10000, 0, 1, 0, 1, 3334},        // first accelerated year, 3333.33 up
        {10000, 2000, 2, 0, 2, 3200},     // 2 x 8000 / 5
        {10000, 0, 1, 20, 1, 3334},       // the accelerated year wins over the percent
        {10000, 10000, 1, 20, 0, 0},      // written off
        {10000, 9000, 1, 20, 0, 1000},    // capped at what is left
        {10000, 0, 6, 0, 1, 0},           // group 6 is not accelerated here
        {10000, 4000, 1, 0, 7, 6000},     // a year past the group's last writes off the rest
        {0, 0, 1, 20, 0, std::nullopt},   // no entry price: nothing computed
    };
    for (const TaxCase& c : cases)
        EXPECT_EQ(animal_tax_depreciation(c.entry_price, c.accumulated, c.group, c.percent, c.year), c.expected)
            << c.entry_price << " " << c.accumulated << " group " << c.group << " year " << c.year;
}

TEST(AnimalDepreciation, FieldsOfANewRowAddUpAndCarryTheClassification) {
    AnimalDepreciationBasis basis;
    basis.value = 36000;
    basis.accumulated = 6000;
    basis.reference_month = 4;
    basis.tax_entry_price = 36000;
    basis.tax_accumulated = 7200;
    basis.parameters = {1, 2, 25, QStringLiteral("01.21.10"), 1, 20, 0};
    const QVariantHash fields = animal_depreciation_fields(basis);
    double year = 0;
    for (int m = 1; m <= 12; ++m) year += fields.value(QStringLiteral("odpis_%1").arg(m)).toDouble();
    EXPECT_EQ(year, 6000);  // 9000 a year, eight months of it
    EXPECT_EQ(fields.value("odpis_4").toDouble(), 0);
    EXPECT_EQ(fields.value("odpis_5").toDouble(), 750);
    EXPECT_EQ(fields.value("Skp").toString(), "01.21.10");
    EXPECT_EQ(fields.value("Odpisova_skupina").toInt(), 2);
    EXPECT_EQ(fields.value("Rocni_danovy_odpis").toDouble(), 7200);
    EXPECT_EQ(fields.value("Vstupni_cena_danova_11").toDouble(), 36000);
}
