#pragma once
#include "payroll/core/item_statistics/statistics_selection.h"

#include <QMap>
#include <QStringList>

namespace morvel::payroll {

struct PayrollSettingsRecord;
class PayrollLookups;

// A row of the pay-list browse: an employee's month, or the employee's months summed.
struct BrowseRow {
    int employee = 0;
    int month = 0;  // 0 when summed
    QString surname;
    QString first_name;
    QMap<int, double> columns;  // pay-list column -> amount; none within 0.001 of zero
    double column(int c) const { return columns.value(c); }
};

enum class BrowseMode { ByMonths, Summed };
// Rows of modules 1-14 of the selection's months; the names of a summed row are those of the
// employee's last month.
std::vector<BrowseRow> pay_list_browse_rows(store::Database& payroll, const StatisticsSelection& selection, BrowseMode mode);

// The sorts of the browse: the first four by months, the last two summed.
enum class BrowseOrder { NumberMonth, NameMonth, MonthNumber, MonthName, Number, Name };
void sort_browse_rows(std::vector<BrowseRow>& rows, BrowseOrder order);

// The grid's columns: the number (or the month first, when sorted by month), the names and every
// pay-list column up to module 14's column or the highest column holding an amount.
QStringList browse_headers(BrowseMode mode, BrowseOrder order, int last_column);
QList<QStringList> browse_cells(const std::vector<BrowseRow>& rows, BrowseMode mode, BrowseOrder order, int last_column);
int browse_last_column(const std::vector<BrowseRow>& rows, const PayrollSettingsRecord& settings);

// The item lists of the detail tabs: "01-Základní mzda.......      30 000,00" for each column of
// the modules, in the modules' order; `row` null for the bare names.
QStringList browse_items(const BrowseRow* row, std::initializer_list<int> modules, const PayrollSettingsRecord& settings,
                         const PayrollLookups& lookups);

// The labels under "Základní údaje" for a row: "30 000,00 Kč", or "..     " for nothing.
struct BrowseSummary {
    QString gross, in_kind, sickness, other_benefits, income, statutory, other_deductions, deductions, advance, payout;
};
BrowseSummary browse_summary(const BrowseRow& row, const PayrollSettingsRecord& settings);

} // namespace morvel::payroll
