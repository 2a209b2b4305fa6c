#pragma once
#include "payroll/core/item_statistics/statistics_selection.h"

#include <array>

namespace morvel::payroll {

// One row of a month's gross-wage table `Hrube<MM>` as the item statistics read it.
struct StatisticsGrossRow {
    int month = 0;
    int employee = 0;
    QString surname;
    QString first_name;
    int module = 0;
    int column = 0;
    QString text;
    double paid = 0;              // Kc_cel
    double days_not_worked = 0;   // Dny_neod
    double hours_not_worked = 0;  // Hod_neod
    std::array<double, 4> values{};  // Kc1-Kc4
    int counter = 0;
};

// The gross-wage rows of `months` (a missing table gives none) that pass the selection's employee
// range and aspects and `condition` (bound values); sorted by employee (number, or Czech order of
// the names), month and row.
std::vector<StatisticsGrossRow> read_selected_gross_rows(store::Database& payroll, const StatisticsSelection& selection,
                                                         const QList<int>& months, const QString& condition,
                                                         const QVariantList& params = {});

} // namespace morvel::payroll
