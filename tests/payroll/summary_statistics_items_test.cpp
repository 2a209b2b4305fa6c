#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/paylist/summary_statistics_items.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

TEST(SummaryStatisticsItems, TimeLinesThenEveryUsedColumnNamedToTwentyCharacters) {
    PayrollSettingsRecord layout = PayrollSettingsRecord::new_for_year(2026, "/");
    // Columns 1-2 wages, 3 total, no benefits in kind, 4 social, 5-6 benefits, 7-10 one each,
    // 11-12 deductions, no union fee, 13, no advance, 14.
    layout.module_columns = {1, 2, 3, 0, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 0, 14};
    const auto name = [](int column) {
        return column == 1 ? QStringLiteral("hrubé mzdy - sloupec 1 a víc") : QStringLiteral("sl%1").arg(column);
    };
    const QStringList items = summary_statistics_items(layout, name);
    EXPECT_EQ(items.mid(0, 5), (QStringList{"51:   -dny odpracované       ne", "52:   -dny neodpracované     ne",
                                            "53:   -hodiny odpracované    ne", "54:   -hodiny neodpracované  ne",
                                            "55:   -hodiny vedl.poměr     ne"}));
    EXPECT_EQ(items.mid(5), (QStringList{
                                "01: 01-hrubé mzdy - sloupec  ne", "01: 02-sl2                   ne",
                                "02: 03-sl3                   ne", "04: 04-sl4                   ne",
                                "05: 05-sl5                   ne", "05: 06-sl6                   ne",
                                "06: 07-sl7                   ne", "07: 08-sl8                   ne",
                                "08: 09-sl9                   ne", "09: 10-sl10                  ne",
                                "10: 11-sl11                  ne", "10: 12-sl12                  ne",
                                "12: 13-sl13                  ne", "14: 14-sl14                  ne"}));
}
