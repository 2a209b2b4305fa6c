#pragma once
#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/outputs/pay_slips.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <array>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// The sixteen columns of the printed pay list: days, hours, wages, insurance, tax, deductions,
// advance and pay. The slot of a pay-list module, or -1 for a module the print leaves out.
int pay_list_slot(int module);
inline constexpr int pay_list_slots = 16;
using SlotSums = std::array<double, pay_list_slots>;

struct PayListEmployee {
    int employee = 0;
    QString surname;
    QString first_name;
    SlotSums month{};
    SlotSums year{};  // months 1 to M
};

struct PrintedPayList {
    std::vector<PayListEmployee> employees;  // those the choice prints, in the rows' order
    SlotSums total_month{};                  // of every employee, printed or not
    SlotSums total_year{};
};

// Sums the rows of months 1 to `month` (sorted by employee) per employee and slot.
PrintedPayList sum_pay_list(const std::vector<PayListRow>& rows, int month, PayeeChoice choice);

// ".." for zero, else the amount as the prints show it.
QString amount_or_two_dots(double x);

// "výplatní listina": each employee on a month line and a months-1-to-M line, totals at the end;
// A4 across.
report::Report pay_list_report();
report::DataSources pay_list_sources(const PrintedPayList& list, int month, const ledger::FirmSetup& firm,
                                     const QString& restriction, int year);

} // namespace morvel::payroll
