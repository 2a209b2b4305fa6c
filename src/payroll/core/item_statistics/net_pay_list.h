#pragma once
#include "payroll/core/item_statistics/statistics_cards.h"
#include "payroll/core/item_statistics/statistics_selection.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

struct PayrollSettingsRecord;
struct StatutoryParameters;

// What an employee was paid over the chosen months: the gross wage less the employee's insurance,
// the positive tax and the second-pillar saving; the benefits; the tax refund of the refund column.
struct NetPayLine {
    int employee = 0;
    QString name;  // surname and first name of the pay list
    double net = 0;
    double benefits = 0;
    double refund = 0;
    double total() const;
};

struct NetPays {
    std::vector<NetPayLine> lines;  // the employees whose three amounts are not all zero
    double net = 0;
    double benefits = 0;
    double refund = 0;
};

// The two reports of the tab "Čistá mzda": the list counts the wage compensations of module 5 in
// their columns as benefits, the confirmation does not read module 5.
enum class NetPayReport { List, Confirmation };

// The pay-list rows the report reads; `refund_column` -1 for none.
std::vector<PayListRow> net_pay_rows(store::Database& payroll, const StatisticsSelection& selection,
                                     NetPayReport report, int refund_column);
// Rows sorted by employee. A refund-column row adds to the refund, or subtracts when the column is
// one of module 10's deductions.
NetPays net_pays(const std::vector<PayListRow>& rows, NetPayReport report, int refund_column,
                 const PayrollSettingsRecord& settings, const StatutoryParameters& statutory);

// "ČISTÁ  MZDA" (TForm58): a line per employee with the employment's dates and the grand total.
report::Report net_pay_list_report();
report::DataSources net_pay_list_sources(const NetPays& pays, const QHash<int, StatisticsCard>& cards,
                                         const StatisticsSelection& selection, const QString& refund_edit,
                                         const ledger::FirmSetup& firm, int year);

// "POTVRZENÍ  O  ČISTÉ  MZDĚ" (TForm93): a page per employee under the firm's head.
report::Report net_pay_confirmation_report();
report::DataSources net_pay_confirmation_sources(const NetPays& pays, const QHash<int, StatisticsCard>& cards,
                                                 const StatisticsSelection& selection, const ledger::FirmSetup& firm,
                                                 int year);

} // namespace morvel::payroll
