#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace morvel::payroll {

struct PayrollSettingsRecord;

// Every amount of a payroll month is an item of a module (1-14) and a column; modules 1, 3, 5
// and 10 own a block of columns, the others one column each.
constexpr int pay_list_module_count = 14;
constexpr int highest_pay_list_column = 99;

bool is_range_module(int module);     // 1, 3, 5, 10
bool is_required_module(int module);  // 1, 2, 6, 7, 8, 9, 12, 14
bool module_used(const PayrollSettingsRecord& record, int module);

// The layout's faults in the order the structure window lists them: required modules missing,
// broken intervals, then each module that does not follow on from the one before it.
QStringList pay_list_layout_faults(const PayrollSettingsRecord& record);
// Only the modules that do not follow on ("Nenavazuje modul 4.").
QStringList pay_list_continuity_faults(const PayrollSettingsRecord& record);

// One column of the pay list as the first set-up names it.
struct PayListColumn {
    int module = 0;
    int column = 0;
    QString name;
};
// Every column of the used modules in module order.
std::vector<PayListColumn> first_setup_columns(const PayrollSettingsRecord& record);

// The columns of a module as the layout summary shows them: "1 až 2", "3", or "není" for an
// optional module that is not used.
QString module_columns_text(const PayrollSettingsRecord& record, int module);

// The columns fixed items may use: module 5's block, module 10's block and module 13's column.
bool is_fixed_item_column(const PayrollSettingsRecord& record, int column);
// "1 - 2 nebo 5 - 6 nebo 9": the allowed columns of a fixed item for its refusal message.
QString fixed_item_columns_text(const PayrollSettingsRecord& record);
// Module 5's or module 10's block (the bulk actions of fixed items).
bool is_benefit_or_deduction_column(const PayrollSettingsRecord& record, int column);
bool is_deduction_column(const PayrollSettingsRecord& record, int column);  // module 10

} // namespace morvel::payroll
