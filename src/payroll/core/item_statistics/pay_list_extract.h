#pragma once
#include "payroll/core/item_statistics/statistics_selection.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <array>
#include <functional>
#include <optional>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

struct PayrollSettingsRecord;
class PayrollLookups;

// An item of the pay-list print: a pay-list column of a module, or a derived row of days or
// hours (module 51-55, no column).
struct ExtractItem {
    int module = 0;
    int column = 0;  // 0 for a derived row
    QString name;
    bool derived() const { return module >= 51; }
    // "01: 03-Časová mzda            " and " NE" (" ne" for the summary statistics) or "ANO": 31 characters.
    QString entry(bool chosen, bool small_no = false) const;
};
// The five derived rows, then every column of modules 1-14 in the structure's order.
std::vector<ExtractItem> extract_items(const PayrollSettingsRecord& settings, const PayrollLookups& names);
std::vector<ExtractItem> extract_items(const PayrollSettingsRecord& settings, const std::function<QString(int)>& column_name);
// The slot code of an item: its column, or 1000 + its derived row.
int extract_slot_code(const ExtractItem& item);
// A slot's heading in two lines: the item's name split after its first blank.
std::pair<QString, QString> extract_slot_heading(int code, const PayrollLookups& names);

// 1N: one month, items side by side; N1: one item, a column per month; NN: months summed, items
// side by side. Each has its total in the slot after the last.
enum class ExtractLayout { OneMonth, OneItem, Months };

// What a slot of the print holds: -1 nothing, 1-99 a column, 1051-1055 a derived row, 1-12 a
// month (N1), 100 the total.
using ExtractSlots = std::array<int, 13>;

struct ExtractPlan {
    ExtractLayout layout = ExtractLayout::OneMonth;
    ExtractSlots slot_codes{};
    QList<int> months;  // the months read
    std::vector<ExtractItem> items;  // the chosen items
    int slot_count = 0;  // chosen items, or months for N1: the width of the page
};

// The check of the choice: a message, or the plan. N1 and NN read only the months whose pay list
// exists; the caller asks about the others first.
struct ExtractChoice {
    std::optional<QString> fault;
    bool fault_on_items = false;  // the focus goes to the item list
    ExtractPlan plan;
};
ExtractChoice plan_extract(store::Database& payroll, ExtractLayout layout, const std::vector<ExtractItem>& chosen,
                           const QList<int>& ticked_months);

struct ExtractLine {
    int employee = 0;
    QString name;
    std::array<double, 13> values{};
};
struct Extract {
    std::vector<ExtractLine> lines;
    std::array<double, 13> totals{};
};
// `nonzero_only`: employees whose every slot is within 0.001 of zero get no line.
Extract pay_list_extract(store::Database& payroll, const ExtractPlan& plan, const StatisticsSelection& selection,
                         bool nonzero_only);

// The width of the page for a number of chosen items or months: 5 -> 227 mm ... 12 -> 380 mm, else 210 mm.
int extract_page_width(int slots);

report::Report pay_list_extract_report(const ExtractPlan& plan, const PayrollLookups& names, int year);
report::DataSources pay_list_extract_sources(const Extract& extract, const ExtractPlan& plan, const PayrollLookups& names,
                                             const StatisticsSelection& selection, const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
