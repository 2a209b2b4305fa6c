#pragma once
#include "payroll/core/outputs/month_pay_lists.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QHash>

namespace morvel::store {
class Database;
}
namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

struct PayrollSettingsRecord;

// The employer's pension-fund contribution of one employee split by the two limits: p1 % of the
// gross wage is a tax cost, above p2 % the employee pays tax on it.
struct PensionContribution {
    int employee = 0;
    QString name;
    double gross = 0;
    double contribution = 0;  // cut to hallers
    double cost_limit = 0;    // L1
    double cost_part = 0;
    double non_cost_part = 0;
    double tax_limit = 0;     // L2
    double employee_taxed = 0;
    qint64 contract = -1;
    int fund = 0;
    QString fund_name;
};

struct PensionContributions {
    std::vector<PensionContribution> employees;  // those with a contribution
    double contribution = 0;
    double cost_part = 0;
    double non_cost_part = 0;
};

// The contract number written in a "PF org: " note from its 14th character; -1 without a digit.
qint64 pension_contract_number(const QString& note);
// The percentage p of the gross wage in whole crowns.
double pension_limit(double gross, int percent);

// Module-2 and module-5 rows of the month sorted by employee; fund names by fund number (above 50).
PensionContributions pension_contributions(const std::vector<PayListRow>& rows, const PayrollSettingsRecord& settings,
                                           int cost_percent, int tax_percent, const QHash<int, QString>& funds);
QHash<int, QString> pension_fund_names(store::Database& payroll);

report::Report pension_contributions_report();
report::DataSources pension_contributions_sources(const PensionContributions& p, int cost_percent, int tax_percent,
                                                  int month, const ledger::FirmSetup& firm, const QString& restriction,
                                                  int year);

} // namespace morvel::payroll
